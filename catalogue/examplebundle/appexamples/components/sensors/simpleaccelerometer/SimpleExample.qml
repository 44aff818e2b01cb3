import QtQuick 2.12
import QtSensors 5.12
import Zento 3.0

// The smallest use of an Accelerometer: its reading changes show the three axes as bars.
App {
    id: app
    objectName: "simpleaccelerometer-basic"

    property var axes: [0, 0, 0]

    Accelerometer {
        id: accelerometer
        active: true
        onReadingChanged: app.axes = [reading.x, reading.y, reading.z]
    }

    NavigationStack {
        Page {
            title: "Simple Accelerometer"

            Column {
                anchors.centerIn: parent
                width: parent.width - dp(48)
                spacing: dp(12)

                Repeater {
                    model: ["x", "y", "z"]
                    Row {
                        spacing: dp(8)
                        AppText { width: dp(24); text: modelData }
                        Rectangle {
                            // 0 m/s² in the middle, ±20 m/s² at the ends.
                            width: Math.max(dp(2), Math.abs(app.axes[index]) / 20 * dp(120))
                            height: dp(16)
                            color: app.axes[index] < 0 ? "#e53935" : "#43a047"
                        }
                        AppText { text: app.axes[index].toFixed(2) + " m/s²" }
                    }
                }
                AppText {
                    width: parent.width
                    wrapMode: Text.WordWrap
                    color: Theme.secondaryTextColor
                    text: accelerometer.connectedToBackend ? "Tilt the device." : "This device has no accelerometer."
                }
            }
        }
    }
}
