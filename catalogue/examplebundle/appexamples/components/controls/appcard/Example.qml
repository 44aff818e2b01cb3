import QtQuick 2.12
import Zento 3.0

// A card that groups a header, a picture, a text and actions; the like action counts.
App {
    id: app
    objectName: "appcard-basic"

    property int likes: 0

    NavigationStack {
        Page {
            title: "AppCard"
            backgroundColor: Theme.secondaryBackgroundColor

            AppCard {
                id: card
                width: Math.min(parent.width - dp(32), dp(420))
                anchors.horizontalCenter: parent.horizontalCenter
                y: dp(16)
                paper.radius: dp(6)

                header: AppListItem {
                    text: "Mountain hike"
                    detailText: "Saturday, 8:00"
                    showDisclosure: false
                    enabled: false
                }
                media: AppImage {
                    width: card.width
                    height: width * 0.6
                    fillMode: Image.PreserveAspectCrop
                    source: "landscape.png"
                }
                content: AppText {
                    width: card.width
                    padding: dp(16)
                    wrapMode: Text.WordWrap
                    text: "Four hours up the ridge and back, with a break at the lake."
                }
                actions: Row {
                    AppButton {
                        text: "Like (" + app.likes + ")"
                        flat: true
                        onClicked: app.likes++
                    }
                    AppButton {
                        text: "Share"
                        flat: true
                    }
                }
            }
        }
    }
}
