import QtQuick 2.12
import Zento 3.0

// InputDialog's three kinds: a confirmation, a one-line and a multi-line text input; each
// result is shown on the page.
App {
    id: app
    objectName: "inputdialog-basic"

    property string result: "nothing yet"

    NavigationStack {
        Page {
            title: "InputDialog"
            Column {
                anchors.centerIn: parent
                spacing: dp(12)
                AppButton {
                    text: "Confirm"
                    onClicked: InputDialog.confirm(app, "Continue?", function(ok) {
                        app.result = ok ? "confirmed" : "cancelled"
                    })
                }
                AppButton {
                    text: "One line"
                    onClicked: InputDialog.inputTextSingleLine(app, "Your name?", "Name", function(ok, text) {
                        app.result = ok ? "name: " + text : "cancelled"
                    })
                }
                AppButton {
                    text: "Several lines"
                    onClicked: InputDialog.inputTextMultiLine(app, "Your feedback", "Write here", function(ok, text) {
                        app.result = ok ? text.split("\n").length + " lines of feedback" : "cancelled"
                    })
                }
                AppText { text: "Result: " + app.result }
            }
        }
    }
}
