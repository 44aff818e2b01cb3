import QtQuick 2.12
import Zento 3.0

// AppTextField's input modes: user name, e-mail, URL and password, each with the fitting
// keyboard hints, clear button or show-password button.
App {
    id: app
    objectName: "apptextfieldinputmode-basic"

    NavigationStack {
        Page {
            title: "Input Modes"

            Column {
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: dp(16) }
                spacing: dp(12)

                AppTextField {
                    width: parent.width
                    inputMode: inputModeUsername
                    placeholderText: "User name"
                }
                AppTextField {
                    width: parent.width
                    inputMode: inputModeEmail
                    placeholderText: "E-mail"
                }
                AppTextField {
                    width: parent.width
                    inputMode: inputModeUrl
                    placeholderText: "Web site"
                }
                AppTextField {
                    id: password
                    width: parent.width
                    inputMode: inputModePassword
                    placeholderText: "Password"
                }
                AppText {
                    text: "Password: " + (password.length < 8 ? "too short" : "long enough")
                          + (password.passwordVisible ? " (shown)" : "")
                }
            }
        }
    }
}
