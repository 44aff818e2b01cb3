import QtQuick 2.12
import Zento 3.0

// A Flipable card: the question on the front, the answer on the back; a tap flips it with a
// rotation about the vertical axis.
App {
    id: app
    objectName: "flipable-basic"

    NavigationStack {
        Page {
            title: "Flipable"

            Flipable {
                id: card
                anchors.centerIn: parent
                width: dp(240); height: dp(160)

                property bool flipped: false

                front: Rectangle {
                    anchors.fill: parent
                    radius: dp(10)
                    color: Theme.tintColor
                    AppText { anchors.centerIn: parent; color: "white"; text: "What is the capital of Peru?" }
                }
                back: Rectangle {
                    anchors.fill: parent
                    radius: dp(10)
                    color: "#43a047"
                    AppText { anchors.centerIn: parent; color: "white"; font.pixelSize: sp(28); text: "Lima" }
                }

                transform: Rotation {
                    id: rotation
                    origin.x: card.width / 2
                    origin.y: card.height / 2
                    axis { x: 0; y: 1; z: 0 }
                    angle: card.flipped ? 180 : 0
                    Behavior on angle { NumberAnimation { duration: 500 } }
                }

                MouseArea {
                    anchors.fill: parent
                    onClicked: card.flipped = !card.flipped
                }
            }

            AppText {
                anchors { bottom: parent.bottom; horizontalCenter: parent.horizontalCenter; bottomMargin: dp(24) }
                text: "Tap the card to flip it"
            }
        }
    }
}
