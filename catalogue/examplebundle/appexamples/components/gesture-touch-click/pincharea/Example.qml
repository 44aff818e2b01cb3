import QtQuick 2.12
import Zento 3.0

// A photo-like card that a PinchArea scales and rotates with two fingers; on a desktop the
// buttons do the same.
App {
    id: app
    objectName: "pincharea-basic"

    NavigationStack {
        Page {
            title: "PinchArea"

            Rectangle {
                id: card
                anchors.centerIn: parent
                width: dp(160); height: dp(120)
                radius: dp(8)
                gradient: Gradient {
                    GradientStop { position: 0; color: "#ff7043" }
                    GradientStop { position: 1; color: "#5e35b1" }
                }
                AppText { anchors.centerIn: parent; color: "white"; text: "Pinch me" }
            }
            PinchArea {
                anchors.fill: parent
                pinch.target: card
                pinch.minimumScale: 0.5
                pinch.maximumScale: 3
                pinch.minimumRotation: -180
                pinch.maximumRotation: 180
            }
            Column {
                anchors.bottom: parent.bottom
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottomMargin: dp(12)
                AppText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Scale " + card.scale.toFixed(2) + ", rotation " + Math.round(card.rotation) + "°"
                }
                Row {
                    AppButton { text: "Zoom in"; onClicked: card.scale = Math.min(3, card.scale * 1.2) }
                    AppButton { text: "Rotate"; onClicked: card.rotation += 15 }
                }
            }
        }
    }
}
