import QtQuick 2.12
import Zento 3.0

// InputDialog with a required answer: the dialog cannot be cancelled, an empty answer asks
// again, and the names collected are listed on the page.
App {
    id: app
    objectName: "inputdialog-advanced"

    property var names: []

    function askName() {
        InputDialog.inputTextSingleLine(app, "Add a guest (required)", "Guest name", function(ok, text) {
            if (!ok || text.trim() === "") {
                askName()
                return
            }
            names = names.concat([text.trim()])
        }, false)
    }

    NavigationStack {
        Page {
            title: "Guest List"
            Column {
                anchors.fill: parent
                anchors.margins: dp(16)
                spacing: dp(8)
                AppButton { text: "Add guest"; onClicked: app.askName() }
                AppText { text: app.names.length + " guests" }
                Repeater {
                    model: app.names
                    AppText { text: (index + 1) + ". " + modelData }
                }
            }
        }
    }
}
