import QtQuick 2.12
import Zento 3.0

// Listings as rows with picture, price and address.
Page {
    id: page
    property var listings: []

    AppText {
        id: summary
        objectName: "resultSummary"
        x: dp(16)
        y: dp(10)
        text: page.listings.length + (page.listings.length === 1 ? " property" : " properties")
        color: Theme.secondaryTextColor
    }

    AppListView {
        objectName: "resultList"
        anchors.fill: undefined
        anchors.top: summary.bottom
        anchors.topMargin: dp(6)
        anchors.bottom: parent.bottom
        width: parent.width
        model: page.listings
        emptyText: "Nothing here yet."

        delegate: SimpleRow {
            objectName: "listing_" + modelData.id
            text: app.formatPrice(modelData.price)
            detailText: modelData.title + "\n" + modelData.bedrooms + " bed, " + modelData.bathrooms + " bath"
            imageSource: Qt.resolvedUrl("../../assets/" + modelData.image)
            // A fixed picture size: a picture sized after wrapping texts would size them again.
            autoSizeImage: false
            style.imageSize: 72
            onSelected: page.navigationStack.push(Qt.resolvedUrl("PropertyPage.qml"),
                                                  { "listing": modelData })
        }
    }
}
