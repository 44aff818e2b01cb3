import QtQuick 2.12
import Zento 3.0

// OneSignal receives remote push notifications and tags the device, so that the service can
// send to groups of users. The OneSignal app id is a setting of this example, empty by default:
// the item is created once it is set.
App {
    id: app
    objectName: "onesignal-basic"

    // Setting of the example: your OneSignal app id.
    property string oneSignalAppId: ""

    property string lastNotification: "none yet"

    Loader {
        id: pushLoader
        active: app.oneSignalAppId !== ""
        sourceComponent: OneSignal {
            appId: app.oneSignalAppId
            onNotificationReceived: app.lastNotification = message
        }
    }

    NavigationStack {
        Page {
            title: "OneSignal"

            Column {
                anchors.centerIn: parent
                width: parent.width - dp(32)
                spacing: dp(12)

                Icon { icon: IconType.bell; size: dp(48); color: Theme.tintColor }
                AppText {
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: !pushLoader.item ? "Set oneSignalAppId to receive push notifications."
                          : pushLoader.item.platformSupported ? "Registered as " + (pushLoader.item.userId || "…")
                          : "This platform receives no push notifications."
                }
                AppButton {
                    text: "Tag this device as a beta tester"
                    enabled: pushLoader.item !== null
                    onClicked: pushLoader.item.sendTag("beta", "true")
                }
                AppText { text: "Last notification: " + app.lastNotification }
            }
        }
    }
}
