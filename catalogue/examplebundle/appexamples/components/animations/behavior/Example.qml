import QtQuick 2.12
import Zento 3.0

// Behaviors animate every change of a property: tapping anywhere moves the ball there, and the
// Behavior on x and y turns each jump into a smooth, springy move.
App {
    id: app
    objectName: "behavior-basic"

    NavigationStack {
        Page {
            title: "Behavior"

            MouseArea {
                anchors.fill: parent
                onClicked: {
                    ball.x = mouse.x - ball.width / 2
                    ball.y = mouse.y - ball.height / 2
                    ball.color = Qt.hsla(Math.random(), 0.7, 0.5, 1)
                }
            }

            AppText {
                anchors { top: parent.top; horizontalCenter: parent.horizontalCenter; topMargin: dp(12) }
                text: "Tap anywhere"
            }

            Rectangle {
                id: ball
                objectName: "ball"
                x: dp(40); y: dp(80)
                width: dp(60); height: width; radius: width / 2
                color: Theme.tintColor

                Behavior on x { SpringAnimation { spring: 3; damping: 0.25 } }
                Behavior on y { SpringAnimation { spring: 3; damping: 0.25 } }
                Behavior on color { ColorAnimation { duration: 400 } }
            }
        }
    }
}
