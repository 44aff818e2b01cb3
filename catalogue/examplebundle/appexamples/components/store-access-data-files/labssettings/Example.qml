import QtQuick 2.12
import Qt.labs.settings 1.0 as Labs
import Zento 3.0

// Qt's Settings keeps property values across starts: the switch, the slider and the text are
// bound to settings properties and restored when the example opens again.
App {
    Labs.Settings {
        id: settings
        category: "labssettings-example"
        property bool darkBox: false
        property real size: 0.5
        property string note: "Edit me"
    }

    NavigationStack {
        Page {
            title: "Settings"

            Column {
                anchors.fill: parent
                anchors.margins: dp(16)
                spacing: dp(12)
                Row {
                    spacing: dp(8)
                    AppSwitch {
                        checked: settings.darkBox
                        onToggled: settings.darkBox = checked
                    }
                    AppText { text: "Dark box" }
                }
                AppSlider {
                    width: parent.width
                    value: settings.size
                    onMoved: settings.size = value
                }
                AppTextField {
                    width: parent.width
                    text: settings.note
                    onTextChanged: settings.note = text
                }
                Rectangle {
                    width: dp(40) + settings.size * dp(160)
                    height: width
                    radius: dp(8)
                    color: settings.darkBox ? "#37474f" : "#ffca28"
                    AppText {
                        anchors.centerIn: parent
                        color: settings.darkBox ? "white" : "black"
                        text: settings.note
                    }
                }
            }
        }
    }
}
