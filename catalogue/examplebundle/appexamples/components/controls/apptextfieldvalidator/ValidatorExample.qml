import QtQuick 2.12
import Zento 3.0

// Validators let an AppTextField accept valid input only: an age between 1 and 120, and a
// postal code of five digits. The check marks show when the input is complete.
App {
    id: app
    objectName: "apptextfieldvalidator-basic"

    NavigationStack {
        Page {
            title: "Validator"

            Column {
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: dp(16) }
                spacing: dp(12)

                AppText { text: "Age (1 to 120)" }
                AppTextField {
                    id: age
                    width: parent.width
                    inputMethodHints: Qt.ImhDigitsOnly
                    validator: IntValidator { bottom: 1; top: 120 }
                    placeholderText: "e.g. 42"
                }
                AppText { text: "Postal code (five digits)" }
                AppTextField {
                    id: postal
                    width: parent.width
                    validator: RegExpValidator { regExp: /[0-9]{5}/ }
                    placeholderText: "e.g. 12345"
                }
                AppText {
                    color: age.acceptableInput && postal.acceptableInput ? "#43a047" : Theme.secondaryTextColor
                    text: (age.acceptableInput ? "✓ age" : "✗ age") + "   "
                          + (postal.acceptableInput ? "✓ postal code" : "✗ postal code")
                }
            }
        }
    }
}
