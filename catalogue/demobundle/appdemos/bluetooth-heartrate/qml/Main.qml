import QtQuick 2.12
import Zento 3.0
import "pages"

// A heart-rate monitor over Bluetooth LE: the manager searches for sensors that offer the
// standard heart rate service, the list shows what it finds, and a tap connects to a sensor and
// opens the monitor with the live rate and its recent history.
App {
    id: app
    objectName: "bluetooth-heartrate"

    // The standard heart rate service and its measurement characteristic.
    readonly property string heartRateService: "{0000180d-0000-1000-8000-00805f9b34fb}"
    readonly property string heartRateMeasurement: "{00002a37-0000-1000-8000-00805f9b34fb}"

    property var foundDevices: []
    property var rates: []

    // The rate from a measurement: bit 0 of the flags tells a 16-bit value from an 8-bit one.
    function rateOf(raw) {
        var bytes = new Uint8Array(raw)
        if (bytes.length < 2)
            return 0
        return (bytes[0] & 1) && bytes.length > 2 ? bytes[1] + 256 * bytes[2] : bytes[1]
    }

    BluetoothLeManager {
        id: manager
        discoveryRunning: false
        onDeviceDiscovered: app.foundDevices = app.foundDevices.concat([device])

        BluetoothLeDevice {
            id: sensor
            BluetoothLeService {
                uuid: app.heartRateService
                BluetoothLeCharacteristic {
                    uuid: app.heartRateMeasurement
                    onValueRawChanged: app.rates = app.rates.concat([app.rateOf(valueRaw)]).slice(-30)
                }
            }
        }
    }

    NavigationStack {
        ScanPage {
            manager: manager
            devices: app.foundDevices
            onSearchRequested: {
                app.foundDevices = []
                manager.discoveryRunning = true
            }
            onDeviceChosen: {
                manager.discoveryRunning = false
                app.rates = []
                sensor.setDevice(device, true)
                monitor.open()
            }
        }
    }

    MonitorModal {
        id: monitor
        sensor: sensor
        rates: app.rates
        onClosed: sensor.disconnect()
    }
}
