import QtQuick 2.12
import Zento 3.0

// Storage keeps any JSON value under a key: a to-do list is stored as an array and restored
// when the example opens again.
App {
    id: app
    property var todos: []

    Storage {
        id: storage
        databaseName: "storage-example"
    }

    function save(list) {
        todos = list
        storage.setValue("todos", list)
    }

    Component.onCompleted: todos = storage.getValue("todos") || ["Buy milk"]

    NavigationStack {
        Page {
            title: "Storage"

            Row {
                id: form
                padding: dp(12)
                spacing: dp(8)
                AppTextField { id: entry; objectName: "todoField"; width: dp(200); placeholderText: "New to-do" }
                AppButton {
                    objectName: "addButton"
                    text: "Add"
                    enabled: entry.text !== ""
                    onClicked: {
                        app.save(app.todos.concat([entry.text]))
                        entry.text = ""
                    }
                }
            }

            AppListView {
                // A list fills its page by default; this one keeps below the form.
                anchors.fill: undefined
                anchors.top: form.bottom
                anchors.bottom: parent.bottom
                width: parent.width
                model: app.todos
                delegate: SimpleRow {
                    text: modelData
                    detailText: "Tap to remove"
                    onSelected: app.save(app.todos.filter(function(todo, i) { return i !== index }))
                }
            }
        }
    }
}
