import QtQuick 2.12
import Zento 3.0

// Animators run on the render thread: the wheel keeps turning smoothly with a RotationAnimator
// even while the button blocks the main thread for half a second.
App {
    id: app
    objectName: "animator-basic"

    property int blocks: 0

    NavigationStack {
        Page {
            title: "Animator"

            Rectangle {
                id: wheel
                anchors.centerIn: parent
                width: dp(140); height: width; radius: width / 2
                color: "transparent"
                border { width: dp(8); color: Theme.tintColor }
                Rectangle {
                    width: dp(8); height: parent.height / 2
                    anchors.horizontalCenter: parent.horizontalCenter
                    color: Theme.tintColor
                }
                RotationAnimator on rotation {
                    from: 0; to: 360
                    duration: 2000
                    loops: Animation.Infinite
                }
                ScaleAnimator on scale {
                    from: 0.8; to: 1
                    duration: 1000
                    loops: Animation.Infinite
                    easing.type: Easing.InOutSine
                }
            }

            AppButton {
                anchors { bottom: parent.bottom; horizontalCenter: parent.horizontalCenter; bottomMargin: dp(16) }
                text: "Block the main thread (" + app.blocks + ")"
                onClicked: {
                    var end = Date.now() + 500
                    while (Date.now() < end) {}
                    app.blocks++
                }
            }
        }
    }
}
