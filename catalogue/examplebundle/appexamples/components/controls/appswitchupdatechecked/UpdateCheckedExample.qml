import QtQuick 2.12
import Zento 3.0

// With updateChecked false a switch does not flip by itself: a tap only reports the wish, and
// the app sets the state once the user has confirmed it.
App {
    id: app
    objectName: "appswitchupdatechecked-basic"

    property bool asking: false

    NavigationStack {
        Page {
            title: "AppSwitch updateChecked"

            Column {
                anchors.centerIn: parent
                spacing: dp(16)

                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: dp(12)
                    AppSwitch {
                        id: backup
                        updateChecked: false
                        onToggled: app.asking = true
                    }
                    AppText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Cloud backup " + (backup.checked ? "on" : "off")
                    }
                }
                AppText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: app.asking
                    text: backup.checked ? "Really turn the backup off?" : "Turn the backup on?"
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: dp(8)
                    visible: app.asking
                    AppButton {
                        text: "Yes"
                        onClicked: { backup.setChecked(!backup.checked); app.asking = false }
                    }
                    AppButton {
                        text: "No"
                        flat: true
                        onClicked: app.asking = false
                    }
                }
            }
        }
    }
}
