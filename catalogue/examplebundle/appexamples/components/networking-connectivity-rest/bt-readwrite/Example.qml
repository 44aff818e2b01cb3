import QtQuick 2.12
import Qt.labs.settings 1.0 as Labs
import Zento 3.0

// Bluetooth LE reading and writing: the service and characteristic come from the example's
// settings (empty at first); the characteristic's value is read, and typed text is written.
App {
    Labs.Settings {
        id: settings
        category: "bt-readwrite-example"
        property string serviceUuid: ""
        property string characteristicUuid: ""
    }

    BluetoothLeManager {
        id: manager
        discoveryRunning: false
        onDeviceDiscovered: {
            if (!peer.connected && settings.serviceUuid !== "")
                peer.setDevice(device, true)
        }

        BluetoothLeDevice {
            id: peer
            BluetoothLeService {
                uuid: settings.serviceUuid
                BluetoothLeCharacteristic {
                    id: characteristic
                    uuid: settings.characteristicUuid
                }
            }
        }
    }

    NavigationStack {
        Page {
            title: "Bluetooth Read & Write"

            Column {
                anchors.fill: parent
                anchors.margins: dp(16)
                spacing: dp(12)
                AppText {
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: settings.serviceUuid === ""
                          ? "Set the service and characteristic UUIDs in the settings."
                          : peer.connected ? "Connected to " + peer.name : "Not connected"
                }
                AppText { text: "Value: " + (characteristic.valid ? characteristic.value : "--") }
                AppButton {
                    text: "Search and connect"
                    enabled: settings.serviceUuid !== ""
                    onClicked: manager.discoveryRunning = true
                }
                AppButton {
                    text: "Read"
                    enabled: characteristic.valid
                    onClicked: characteristic.read()
                }
                AppTextField { id: input; width: parent.width; text: "hello" }
                AppButton {
                    text: "Write"
                    enabled: characteristic.valid
                    onClicked: characteristic.write(input.text)
                }
            }
        }
    }
}
