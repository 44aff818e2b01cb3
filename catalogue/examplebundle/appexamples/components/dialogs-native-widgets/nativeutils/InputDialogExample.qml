import QtQuick 2.12
import Zento 3.0

// NativeUtils.displayTextInput with a start value: the entered title renames the page.
App {
    id: app
    objectName: "nativeutils-inputdialog"

    property string listTitle: "Groceries"

    Connections {
        target: nativeUtils
        function onTextInputFinished(accepted, enteredText) {
            if (accepted && enteredText !== "")
                app.listTitle = enteredText
        }
    }

    NavigationStack {
        Page {
            title: app.listTitle
            AppButton {
                anchors.centerIn: parent
                text: "Rename \"" + app.listTitle + "\""
                onClicked: nativeUtils.displayTextInput("Rename", "New list title", "Title", app.listTitle, "Rename", "Cancel")
            }
        }
    }
}
