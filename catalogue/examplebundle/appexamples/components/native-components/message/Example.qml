import QtQuick 2.12
import Zento 3.0

// Shows a platform toast (Android) or alert (iOS) built from native classes, and counts how
// many were shown.
App {
    id: app
    objectName: "native-components-message"

    property int shown: 0
    property string status: "Type a message and show it"

    function showNativeMessage(message) {
        if (Qt.platform.os === "android") {
            var toast = NativeObjectUtils.getClass("android/widget/Toast")
            if (toast) {
                var activity = NativeObjectUtils.getClass("net/zento/ZentoActivity")
                toast.callStaticMethod("makeText", [activity, message, 0]).callMethod("show", [], true)
                shown++
                return
            }
        } else if (Qt.platform.os === "ios") {
            var alertClass = NativeObjectUtils.getClass("UIAlertController")
            if (alertClass) {
                alertClass.callStaticMethod("alertControllerWithTitle:message:preferredStyle:",
                                            ["Message", message, 1])
                shown++
                return
            }
        }
        status = "No native messages on " + Qt.platform.os + ": \"" + message + "\""
    }

    NavigationStack {
        Page {
            title: "Native Message"

            Column {
                anchors.centerIn: parent
                width: parent.width - dp(32)
                spacing: dp(16)

                AppTextField {
                    id: messageField
                    width: parent.width
                    text: "Hello from QML"
                }
                AppButton {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Show native message"
                    onClicked: app.showNativeMessage(messageField.text)
                }
                AppText {
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: app.shown > 0 ? "Messages shown: " + app.shown : app.status
                }
            }
        }
    }
}
