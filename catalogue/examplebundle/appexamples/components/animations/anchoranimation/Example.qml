import QtQuick 2.12
import Zento 3.0

// The box is anchored to the left, the centre or the right; an AnchorAnimation in the
// transition moves it smoothly whenever its anchors change.
App {
    id: app
    objectName: "anchoranimation-basic"

    NavigationStack {
        Page {
            title: "AnchorAnimation"

            Item {
                id: track
                anchors.fill: parent
                anchors.margins: dp(20)

                Rectangle {
                    id: box
                    objectName: "box"
                    width: dp(80); height: dp(80); radius: dp(8)
                    color: Theme.tintColor
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.left: parent.left
                }

                states: [
                    State {
                        name: "centre"
                        AnchorChanges { target: box; anchors.left: undefined; anchors.horizontalCenter: track.horizontalCenter }
                    },
                    State {
                        name: "right"
                        AnchorChanges { target: box; anchors.left: undefined; anchors.right: track.right }
                    }
                ]
                transitions: Transition {
                    AnchorAnimation { duration: 600; easing.type: Easing.InOutQuad }
                }
            }

            Row {
                anchors { bottom: parent.bottom; horizontalCenter: parent.horizontalCenter; bottomMargin: dp(16) }
                spacing: dp(8)
                AppButton { text: "Left"; onClicked: track.state = "" }
                AppButton { text: "Centre"; onClicked: track.state = "centre" }
                AppButton { text: "Right"; onClicked: track.state = "right" }
            }
        }
    }
}
