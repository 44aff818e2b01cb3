import QtQuick 2.12
import Zento 3.0

// The monitor of the connected sensor: the current rate with a beating heart, and bars of the
// recent rates.
AppModal {
    id: modal
    fullscreen: false
    modalHeight: dp(420)

    property var sensor
    property var rates: []
    readonly property int current: rates.length ? rates[rates.length - 1] : 0

    Column {
        anchors.fill: parent
        anchors.margins: dp(20)
        spacing: dp(16)

        AppText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: modal.sensor && modal.sensor.connected ? "Connected to " + (modal.sensor.name || "the sensor")
                                                         : "Connecting…"
        }
        AppImage {
            id: heart
            anchors.horizontalCenter: parent.horizontalCenter
            width: dp(96); height: width
            source: "../../assets/heart.png"
            // One beat per measured beat.
            SequentialAnimation on scale {
                running: modal.current > 0
                loops: Animation.Infinite
                NumberAnimation { to: 1.15; duration: 60000 / Math.max(modal.current, 30) / 3 }
                NumberAnimation { to: 1.0; duration: 2 * 60000 / Math.max(modal.current, 30) / 3 }
            }
        }
        AppText {
            anchors.horizontalCenter: parent.horizontalCenter
            font.pixelSize: sp(40)
            text: modal.current > 0 ? modal.current + " bpm" : "-- bpm"
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            height: dp(80)
            spacing: dp(3)
            Repeater {
                model: modal.rates
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: dp(6)
                    height: Math.min(dp(80), dp(modelData / 2.5))
                    color: "#ef9a9a"
                }
            }
        }
        AppButton {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Disconnect"
            onClicked: modal.close()
        }
    }
}
