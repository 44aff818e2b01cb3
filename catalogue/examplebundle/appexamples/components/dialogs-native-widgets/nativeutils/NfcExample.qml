import QtQuick 2.12
import Zento 3.0

// Reads NFC tags with NativeUtils: a session is started with the button, and each tag's
// payload and id are listed.
App {
    id: app
    objectName: "nativeutils-nfc"

    property var tags: []
    property string status: "Press start and hold a tag to the device"

    Connections {
        target: nativeUtils
        function onNfcNdefPayloadDetected(payload, tagId) { app.tags = app.tags.concat([tagId + ": " + payload]) }
        function onNfcNdefError(reason) { app.status = "Error: " + reason }
    }

    NavigationStack {
        Page {
            title: "NFC"
            Column {
                anchors.fill: parent
                anchors.margins: dp(16)
                spacing: dp(8)
                AppButton {
                    text: nativeUtils.nfcSessionActive ? "Stop reading" : "Start reading"
                    onClicked: {
                        if (nativeUtils.nfcSessionActive)
                            nativeUtils.stopNfcNdefSession()
                        else if (nativeUtils.isNfcAvailable())
                            nativeUtils.startNfcNdefSession("Hold a tag to the device")
                        else
                            app.status = "NFC is not available on this device"
                    }
                }
                AppText { text: app.status }
                Repeater { model: app.tags; AppText { text: modelData } }
            }
        }
    }
}
