import QtQuick 2.12
import Zento 3.0

// Keyboard hints for AppTextFields: numbers, a phone number and an e-mail address. Return
// moves on to the next field, and the last one submits the form.
App {
    id: app
    objectName: "apptextfieldkeyboard-basic"

    property string submitted: ""

    NavigationStack {
        Page {
            title: "Keyboard"

            Column {
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: dp(16) }
                spacing: dp(12)

                AppTextField {
                    id: amount
                    width: parent.width
                    placeholderText: "Amount"
                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                    onAccepted: phone.forceActiveFocus()
                }
                AppTextField {
                    id: phone
                    width: parent.width
                    placeholderText: "Phone"
                    inputMethodHints: Qt.ImhDialableCharactersOnly
                    onAccepted: mail.forceActiveFocus()
                }
                AppTextField {
                    id: mail
                    width: parent.width
                    placeholderText: "E-mail"
                    inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                    onAccepted: app.submitted = amount.text + " / " + phone.text + " / " + mail.text
                }
                AppText {
                    text: app.submitted === "" ? "Press return in the last field to submit"
                                               : "Submitted: " + app.submitted
                }
            }
        }
    }
}
