import QtQuick 2.12
import QtSensors 5.12
import Zento 3.0

// A Compass reports the device's heading from magnetic north; the needle turns with it. Without
// a compass the slider sets a heading by hand.
App {
    id: app
    objectName: "compass-basic"

    property real heading: compass.reading ? compass.reading.azimuth : headingSlider.value

    Compass {
        id: compass
        active: true
    }

    NavigationStack {
        Page {
            title: "Compass"

            Column {
                anchors.centerIn: parent
                spacing: dp(16)

                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: dp(180); height: width; radius: width / 2
                    color: "#eceff1"
                    border { width: dp(2); color: "#90a4ae" }
                    AppText { text: "N"; anchors { top: parent.top; horizontalCenter: parent.horizontalCenter; topMargin: dp(6) } }
                    Icon {
                        anchors.centerIn: parent
                        icon: IconType.locationarrow
                        size: dp(72)
                        color: "#e53935"
                        // The arrow points to the north-east at rotation 0.
                        rotation: -45 - app.heading
                        Behavior on rotation { NumberAnimation { duration: 150 } }
                    }
                }
                AppText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Heading " + Math.round(app.heading) + "°"
                          + (compass.reading ? " (calibration " + Math.round(compass.reading.calibrationLevel * 100) + " %)" : "")
                }
                AppSlider {
                    id: headingSlider
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: !compass.reading
                    from: 0; to: 359; value: 30
                }
                AppText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    color: Theme.secondaryTextColor
                    text: compass.reading ? "" : "No compass on this device: turn by hand."
                }
            }
        }
    }
}
