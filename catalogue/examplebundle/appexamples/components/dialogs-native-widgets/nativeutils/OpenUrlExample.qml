import QtQuick 2.12
import Zento 3.0

// NativeUtils.openUrl: opens the typed web address in the system browser and reports whether
// it could.
App {
    id: app
    objectName: "nativeutils-openurl"

    property string status: "Type an address"

    NavigationStack {
        Page {
            title: "Open URL"
            Column {
                anchors.centerIn: parent
                width: parent.width - dp(32)
                spacing: dp(12)
                AppTextField { id: urlField; width: parent.width; text: "https://example.org" }
                AppButton {
                    text: "Open in browser"
                    onClicked: app.status = nativeUtils.openUrl(urlField.text)
                               ? "Opened " + urlField.text : "Could not open " + urlField.text
                }
                AppText { width: parent.width; wrapMode: Text.WordWrap; text: app.status }
            }
        }
    }
}
