import QtQuick 2.12
import Zento 3.0

// A ColorAnimation fades the page's colour from one to the next; the buttons pick the target.
App {
    id: app
    objectName: "coloranimation-basic"

    NavigationStack {
        Page {
            title: "ColorAnimation"

            Rectangle {
                id: canvas
                objectName: "canvas"
                anchors.fill: parent
                color: "#ff7043"

                ColorAnimation {
                    id: fade
                    target: canvas
                    property: "color"
                    duration: 800
                }
            }

            Flow {
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: dp(16) }
                spacing: dp(8)
                Repeater {
                    model: ["#ff7043", "#26a69a", "#5c6bc0", "#ffee58", "#8d6e63"]
                    AppButton {
                        text: modelData
                        backgroundColor: modelData
                        onClicked: {
                            fade.to = modelData
                            fade.restart()
                        }
                    }
                }
            }
        }
    }
}
