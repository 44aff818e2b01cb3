import QtQuick 2.12
import QtSensors 5.12
import Zento 3.0

// An Accelerometer reports the device's acceleration on three axes; here the tilt rolls a
// ball across the page. Without a sensor the ball follows the arrow buttons instead.
App {
    id: app
    objectName: "accelerometer-basic"

    property real vx: 0
    property real vy: 0

    Accelerometer {
        id: accelerometer
        active: true
        dataRate: 30
    }

    NavigationStack {
        Page {
            id: page
            title: "Accelerometer"

            Rectangle {
                id: ball
                width: dp(48); height: width; radius: width / 2
                color: Theme.tintColor
                x: (page.width - width) / 2
                y: (page.height - height) / 2
            }

            // Every frame the ball moves by the tilt (or the buttons' push) and stays inside.
            Timer {
                interval: 16
                running: true
                repeat: true
                onTriggered: {
                    var r = accelerometer.reading
                    if (r) {
                        app.vx = -r.x
                        app.vy = r.y
                    }
                    ball.x = Math.max(0, Math.min(page.width - ball.width, ball.x + app.vx))
                    ball.y = Math.max(0, Math.min(page.height - ball.height, ball.y + app.vy))
                }
            }

            Column {
                anchors { bottom: parent.bottom; horizontalCenter: parent.horizontalCenter; margins: dp(16) }
                spacing: dp(8)
                AppText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: accelerometer.reading
                          ? "x %1  y %2  z %3".arg(accelerometer.reading.x.toFixed(1)).arg(accelerometer.reading.y.toFixed(1)).arg(accelerometer.reading.z.toFixed(1))
                          : "No accelerometer on this device: push the ball."
                }
                // The arrows as a cross, three wide, so that they fit a narrow phone.
                Grid {
                    anchors.horizontalCenter: parent.horizontalCenter
                    columns: 3
                    spacing: dp(4)
                    visible: !accelerometer.reading
                    Item { width: 1; height: 1 }
                    AppButton { text: "↑"; onClicked: app.vy = -2 }
                    Item { width: 1; height: 1 }
                    AppButton { text: "←"; onClicked: app.vx = -2 }
                    AppButton { text: "↓"; onClicked: app.vy = 2 }
                    AppButton { text: "→"; onClicked: app.vx = 2 }
                }
            }
        }
    }
}
