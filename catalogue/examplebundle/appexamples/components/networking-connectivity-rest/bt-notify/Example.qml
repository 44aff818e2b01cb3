import QtQuick 2.12
import Zento 3.0

// Bluetooth LE notifications: a heart rate sensor's measurement characteristic delivers a new
// value whenever the sensor measures, and the last values are drawn as bars.
App {
    id: app
    property var beats: []

    BluetoothLeManager {
        id: manager
        discoveryRunning: false
        onDeviceDiscovered: {
            if (!sensor.connected)
                sensor.setDevice(device, true)
        }

        BluetoothLeDevice {
            id: sensor
            BluetoothLeService {
                uuid: "{0000180d-0000-1000-8000-00805f9b34fb}"
                BluetoothLeCharacteristic {
                    uuid: "{00002a37-0000-1000-8000-00805f9b34fb}"
                    onValueChanged: {
                        // The first byte holds flags, the second the rate in beats per minute.
                        var raw = valueRaw
                        var rate = raw.byteLength > 1 ? new Uint8Array(raw)[1] : 0
                        app.beats = app.beats.concat([rate]).slice(-20)
                    }
                }
            }
        }
    }

    NavigationStack {
        Page {
            title: "Bluetooth Notifications"

            Column {
                anchors.fill: parent
                anchors.margins: dp(16)
                spacing: dp(12)
                AppText {
                    font.pixelSize: sp(32)
                    text: app.beats.length ? app.beats[app.beats.length - 1] + " bpm" : "-- bpm"
                }
                Row {
                    height: dp(120)
                    spacing: dp(4)
                    Repeater {
                        model: app.beats
                        Rectangle {
                            anchors.bottom: parent.bottom
                            width: dp(10)
                            height: Math.min(dp(120), dp(modelData / 2))
                            color: "#e53935"
                        }
                    }
                }
                AppText {
                    text: sensor.connected ? "Connected to " + sensor.name : "Not connected"
                }
                AppButton {
                    text: manager.discoveryRunning ? "Stop search" : "Search for a heart rate sensor"
                    onClicked: manager.discoveryRunning = !manager.discoveryRunning
                }
            }
        }
    }
}
