import QtQuick 2.12
import Zento 3.0

// An AppTextField for a name; the greeting below follows the text as it is typed.
App {
    id: app
    objectName: "apptextfield-basic"

    NavigationStack {
        Page {
            title: "AppTextField"

            Column {
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: dp(16) }
                spacing: dp(16)

                AppTextField {
                    id: name
                    objectName: "nameField"
                    width: parent.width
                    placeholderText: "Your name"
                    showClearButton: true
                }
                AppText {
                    text: name.text === "" ? "Hello, stranger!" : "Hello, " + name.text + "!"
                    font.pixelSize: sp(22)
                }
            }
        }
    }
}
