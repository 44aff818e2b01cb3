import QtQuick 2.12
import Zento 3.0

// Bluetooth LE: finds a device with the standard battery service, connects to it and reads its
// battery level characteristic.
App {
    BluetoothLeManager {
        id: manager
        discoveryRunning: false

        onDeviceDiscovered: {
            if (!battery.connected)
                battery.setDevice(device, true)
        }

        BluetoothLeDevice {
            id: battery
            BluetoothLeService {
                uuid: "{0000180f-0000-1000-8000-00805f9b34fb}"
                BluetoothLeCharacteristic {
                    id: level
                    uuid: "{00002a19-0000-1000-8000-00805f9b34fb}"
                    dataFormat: 4
                    onValidChanged: if (valid) read()
                }
            }
        }
    }

    NavigationStack {
        Page {
            title: "Bluetooth Battery"

            Column {
                anchors.centerIn: parent
                spacing: dp(12)
                AppText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    font.pixelSize: sp(40)
                    text: level.valid ? level.value + " %" : "-- %"
                }
                AppText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: battery.connected ? "Connected to " + battery.name
                          : manager.discoveryRunning ? "Searching..." : "Not connected"
                }
                AppButton {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: manager.discoveryRunning ? "Stop search" : "Search for devices"
                    enabled: manager.state === BluetoothLeManager.PoweredOn
                    onClicked: manager.discoveryRunning = !manager.discoveryRunning
                }
                AppButton {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Read again"
                    enabled: level.valid
                    onClicked: level.read()
                }
            }
        }
    }
}
