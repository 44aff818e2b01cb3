import QtQuick 2.12
import Zento 3.0

// NativeDialog: the platform's own confirmation and text input dialogs (a desktop message box
// here), with the answers shown on the page.
App {
    id: app
    objectName: "nativedialog-basic"

    property string result: "nothing yet"

    NavigationStack {
        Page {
            title: "NativeDialog"
            Column {
                anchors.centerIn: parent
                spacing: dp(12)
                AppButton {
                    text: "Native confirmation"
                    onClicked: NativeDialog.confirm("Log out?", "You can log in again later.", function(accepted) {
                        app.result = accepted ? "logged out" : "stayed"
                    }, true)
                }
                AppButton {
                    text: "Native text input"
                    onClicked: NativeDialog.inputText("Nickname", "Choose a nickname", "Nickname", "", function(accepted, text) {
                        app.result = accepted ? "nickname " + text : "no nickname"
                    })
                }
                AppText { text: "Result: " + app.result }
            }
        }
    }
}
