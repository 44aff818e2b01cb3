import QtQuick 2.12
import Zento 3.0

// The model: the to-dos as last loaded, cached in the storage so that the list shows at once
// on the next start (and without a connection), refreshed from the service.
Item {
    id: model

    property QtObject dispatcher
    readonly property var todos: __todos
    readonly property bool loading: __loading
    readonly property string error: __error
    readonly property string serviceAddress: api.address

    property var __todos: []
    property bool __loading: false
    property string __error: ""

    Storage {
        id: cache
        databaseName: "todolist"
    }

    Api {
        id: api
    }

    Connections {
        target: model.dispatcher

        function onFetchTodos() { model.__fetch() }

        function onAddTodo(title) {
            var text = String(title).trim()
            if (text === "")
                return
            var nextId = model.__todos.reduce(function (highest, todo) {
                return Math.max(highest, todo.id)
            }, 0) + 1
            api.addTodo({ "id": nextId, "title": text, "completed": false }, function (added) {
                model.__store(model.__todos.concat([added]))
            }, model.__fail)
        }

        function onSetCompleted(id, completed) {
            var list = model.__todos.map(function (todo) {
                return todo.id === id ? Object.assign({}, todo, { "completed": completed }) : todo
            })
            var changed = list.filter(function (todo) { return todo.id === id })[0]
            if (!changed)
                return
            model.__store(list)
            api.updateTodo(changed, function () {}, model.__fail)
        }

        function onSetServiceAddress(address) {
            var text = String(address).trim()
            if (!api.isAcceptable(text)) {
                model.__error = "Only http:// and https:// addresses are used."
                return
            }
            api.address = text
            cache.setValue("serviceAddress", text)
            model.__fetch()
        }
    }

    function __fetch() {
        __loading = true
        __error = ""
        api.getTodos(function (list) {
            __loading = false
            __store(Array.isArray(list) ? list : [])
        }, __fail)
    }

    function __fail(message) {
        __loading = false
        __error = message
    }

    function __store(list) {
        __todos = list
        cache.setValue("todos", list)
    }

    Component.onCompleted: {
        var address = cache.getValue("serviceAddress")
        if (typeof address === "string" && api.isAcceptable(address))
            api.address = address
        var cached = cache.getValue("todos")
        if (Array.isArray(cached))
            __todos = cached
        else
            __fetch()
    }
}
