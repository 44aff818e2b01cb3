import QtQuick 2.12
import Zento 3.0

// List rows with text, detail text, right text and an image; tapping one shows it below.
App {
    id: app
    objectName: "applistitem-basic"

    property string selectedText: "Tap a row"

    NavigationStack {
        Page {
            title: "AppListItem"

            AppFlickable {
                anchors.fill: parent
                contentHeight: rows.height

                Column {
                    id: rows
                    width: parent.width

                    AppListItem {
                        text: "Inbox"
                        rightText: "12"
                        onSelected: app.selectedText = text
                    }
                    AppListItem {
                        text: "Holiday photos"
                        detailText: "48 pictures, last added yesterday"
                        image: "data:image/svg+xml;utf8,<svg xmlns='http://www.w3.org/2000/svg' width='46' height='46'><rect width='46' height='46' fill='%2343a047'/></svg>"
                        onSelected: app.selectedText = text
                    }
                    AppListItem {
                        text: "A long entry whose text wraps onto a second line when the row is narrow"
                        detailText: "Detail text"
                        rightText: "now"
                        onSelected: app.selectedText = text
                    }
                    AppListItem {
                        text: "Muted row"
                        muted: true
                        showDisclosure: false
                        onSelected: app.selectedText = text
                    }
                    AppText {
                        padding: dp(16)
                        text: "Selected: " + app.selectedText
                    }
                }
            }
        }
    }
}
