import QtQuick 2.12
import Zento 3.0

// A SequentialAnimation runs its steps one after another: the dot drops, pauses, bounces to
// the side and comes back, and the label names the step running.
App {
    id: app
    objectName: "sequentialanimation-basic"

    property string step: "ready"

    NavigationStack {
        Page {
            id: page
            title: "SequentialAnimation"

            Rectangle {
                id: dot
                objectName: "dot"
                x: dp(40); y: dp(40)
                width: dp(50); height: width; radius: width / 2
                color: Theme.tintColor
            }

            SequentialAnimation {
                id: sequence
                // The end points are taken when the animation starts: wait for the page's size.
                running: page.width > 0 && page.height > 0
                loops: Animation.Infinite
                ScriptAction { script: app.step = "drop" }
                NumberAnimation { target: dot; property: "y"; to: page.height - dot.height - dp(80); duration: 700; easing.type: Easing.OutBounce }
                ScriptAction { script: app.step = "pause" }
                PauseAnimation { duration: 400 }
                ScriptAction { script: app.step = "slide" }
                NumberAnimation { target: dot; property: "x"; to: page.width - dot.width - dp(40); duration: 600 }
                ScriptAction { script: app.step = "back" }
                ParallelAnimation {
                    NumberAnimation { target: dot; property: "x"; to: dp(40); duration: 600 }
                    NumberAnimation { target: dot; property: "y"; to: dp(40); duration: 600 }
                }
            }

            AppText {
                anchors { bottom: parent.bottom; horizontalCenter: parent.horizontalCenter; bottomMargin: dp(24) }
                text: "Step: " + app.step
            }
        }
    }
}
