import QtQuick 2.12
import Zento 3.0

Page {
    AppFlickable {
        id: flick
        anchors.fill: parent
        contentHeight: cards.height + dp(24)

        Column {
            id: cards
            y: dp(12)
            width: parent.width
            spacing: dp(12)

            Repeater {
                model: 4
                delegate: AppCard {
                    width: parent.width - dp(24)
                    x: dp(12)
                    margin: dp(0)
                    media: AppImage {
                        width: parent.width
                        height: width * 0.6
                        fillMode: Image.PreserveAspectCrop
                        source: Qt.resolvedUrl("../../assets/card.png")
                    }
                    content: AppText {
                        width: parent.width
                        padding: dp(16)
                        wrapMode: Text.WordWrap
                        text: "Card " + (index + 1) + ": a picture, a text and room for actions."
                    }
                }
            }
        }

        ScrollIndicator {}
    }
}
