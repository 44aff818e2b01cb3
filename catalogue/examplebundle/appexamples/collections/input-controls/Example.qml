import QtQuick 2.12
import Zento 3.0

// The app's input controls on one page: a text field, a switch, a check box, a slider and
// buttons, with a summary of what they hold now.
App {
    id: app
    objectName: "input-controls"

    property int presses: 0

    NavigationStack {
        Page {
            title: "Input Controls"

            AppFlickable {
                anchors.fill: parent
                contentHeight: content.height + dp(32)

                Column {
                    id: content
                    x: dp(16); y: dp(16)
                    width: parent.width - dp(32)
                    spacing: dp(12)

                    AppTextField { id: nameField; width: parent.width; placeholderText: "Your name" }
                    Row {
                        spacing: dp(8)
                        AppSwitch { id: notifySwitch; checked: true }
                        AppText { anchors.verticalCenter: parent.verticalCenter; text: "Notifications" }
                    }
                    AppCheckBox { id: termsBox; text: "I accept the terms" }
                    AppText { text: "Volume " + Math.round(volumeSlider.value) }
                    AppSlider { id: volumeSlider; width: parent.width; from: 0; to: 10; value: 5 }
                    Row {
                        spacing: dp(8)
                        AppButton { text: "Press me"; onClicked: app.presses++ }
                        AppButton { text: "Reset"; flat: true; onClicked: { app.presses = 0; nameField.text = ""; volumeSlider.value = 5 } }
                    }
                    AppText {
                        width: parent.width
                        wrapMode: Text.WordWrap
                        color: Theme.secondaryTextColor
                        text: "Name: " + (nameField.text || "-") + ", notifications " + (notifySwitch.checked ? "on" : "off")
                              + ", terms " + (termsBox.checked ? "accepted" : "not accepted") + ", pressed " + app.presses + " times"
                    }
                }
            }
        }
    }
}
