import QtQuick 2.12
import Zento 3.0

// Calls into the platform's own classes with NativeObjectUtils: the device's model from the
// Android Build class or the iOS UIDevice object, shown on the page.
App {
    id: app
    objectName: "native-components-api"

    property string deviceInfo: ""

    function readDevice() {
        if (Qt.platform.os === "android") {
            var build = NativeObjectUtils.getClass("android/os/Build")
            deviceInfo = build ? build.getStaticProperty("MANUFACTURER") + " "
                                 + build.getStaticProperty("MODEL") : ""
        } else if (Qt.platform.os === "ios") {
            var deviceClass = NativeObjectUtils.getClass("UIDevice")
            var device = deviceClass ? deviceClass.getStaticProperty("currentDevice") : null
            deviceInfo = device ? device.getProperty("model") : ""
        }
        if (!deviceInfo)
            deviceInfo = "No native classes on " + Qt.platform.os
    }

    NavigationStack {
        Page {
            title: "Native API"

            Column {
                anchors.centerIn: parent
                spacing: dp(16)

                AppButton {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Read the device model"
                    onClicked: app.readDevice()
                }
                AppText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: app.deviceInfo || "Tap the button"
                }
            }
        }
    }
}
