import QtQuick 2.12
import Zento 3.0

// AppSwitches turn settings on and off; the text follows their state.
App {
    id: app
    objectName: "appswitch-basic"

    NavigationStack {
        Page {
            title: "AppSwitch"

            Column {
                anchors.centerIn: parent
                spacing: dp(16)

                Row {
                    spacing: dp(12)
                    AppSwitch { id: notifications; checked: true }
                    AppText { anchors.verticalCenter: parent.verticalCenter; text: "Notifications" }
                }
                Row {
                    spacing: dp(12)
                    AppSwitch { id: darkMode }
                    AppText { anchors.verticalCenter: parent.verticalCenter; text: "Dark mode" }
                }
                Row {
                    spacing: dp(12)
                    AppSwitch { enabled: false; checked: true }
                    AppText { anchors.verticalCenter: parent.verticalCenter; text: "Always on"; color: Theme.disabledColor }
                }
                AppText {
                    text: "Notifications " + (notifications.checked ? "on" : "off")
                          + ", dark mode " + (darkMode.checked ? "on" : "off")
                }
            }
        }
    }
}
