import QtQuick 2.12
import Zento 3.0

// NativeUtils.displayTextInput: a native one-line input whose text is added to a list.
App {
    id: app
    objectName: "nativeutils-displaytextinput"

    property var todos: []

    Connections {
        target: nativeUtils
        function onTextInputFinished(accepted, enteredText) {
            if (accepted && enteredText !== "")
                app.todos = app.todos.concat([enteredText])
        }
    }

    NavigationStack {
        Page {
            title: "To-dos (" + app.todos.length + ")"
            rightBarItem: IconButtonBarItem {
                icon: IconType.plus
                onClicked: nativeUtils.displayTextInput("New to-do", "What is to be done?", "To-do", "")
            }
            Column {
                anchors.fill: parent
                anchors.margins: dp(16)
                spacing: dp(8)
                AppText { visible: app.todos.length === 0; text: "Add a to-do with the + button" }
                Repeater {
                    model: app.todos
                    AppText { text: "• " + modelData }
                }
            }
        }
    }
}
