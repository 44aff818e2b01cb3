import QtQuick 2.12
import Zento 3.0

// The model: the to-do list, loaded from the app's storage (or the sample list on the first
// start) and saved after every change.
Item {
    id: model

    property QtObject dispatcher
    readonly property var todos: __todos

    property var __todos: []

    Storage {
        id: storage
        databaseName: "basicapp"
    }

    Connections {
        target: model.dispatcher
        function onAddTodo(title) {
            var text = String(title).trim()
            if (text === "")
                return
            model.__save(model.__todos.concat([{ "title": text, "created": Date.now() }]))
        }
        function onRemoveTodo(index) {
            if (index < 0 || index >= model.__todos.length)
                return
            var list = model.__todos.slice()
            list.splice(index, 1)
            model.__save(list)
        }
    }

    function __save(list) {
        __todos = list
        storage.setValue("todos", list)
    }

    Component.onCompleted: {
        var stored = storage.getValue("todos")
        if (Array.isArray(stored)) {
            __todos = stored
            return
        }
        var text = fileUtils.readFile(Qt.resolvedUrl("../../assets/todos.json"))
        __todos = text ? JSON.parse(text) : []
    }
}
