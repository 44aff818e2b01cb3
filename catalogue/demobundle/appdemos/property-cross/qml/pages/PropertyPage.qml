import QtQuick 2.12
import Zento 3.0

// One property: picture, price, rooms and description; the bar's heart keeps it.
FlickablePage {
    id: page
    property var listing
    title: "Property"

    rightBarItem: IconButtonBarItem {
        objectName: "favouriteToggle"
        icon: app.isFavourite(page.listing) ? IconType.heart : IconType.hearto
        onClicked: app.toggleFavourite(page.listing)
    }

    flickable.contentHeight: column.height + dp(24)

    Column {
        id: column
        width: parent.width
        spacing: dp(10)

        AppImage {
            width: parent.width
            height: width * 2 / 3
            fillMode: Image.PreserveAspectCrop
            source: Qt.resolvedUrl("../../assets/" + page.listing.image)
        }
        AppText {
            objectName: "propertyPrice"
            x: dp(16)
            text: app.formatPrice(page.listing.price)
            font.pixelSize: sp(26)
            font.bold: true
        }
        AppText {
            x: dp(16)
            width: parent.width - dp(32)
            text: page.listing.title
            wrapMode: Text.WordWrap
        }
        AppText {
            x: dp(16)
            text: page.listing.bedrooms + " bedrooms · " + page.listing.bathrooms + " bathrooms"
            color: Theme.secondaryTextColor
        }
        AppText {
            x: dp(16)
            width: parent.width - dp(32)
            text: page.listing.summary
            wrapMode: Text.WordWrap
        }
    }
}
