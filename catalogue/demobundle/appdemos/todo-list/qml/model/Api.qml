import QtQuick 2.12

// The to-do service: "GET <address>/todos" answers the list, "POST <address>/todos" adds one
// and "PATCH <address>/todos/<id>" changes one. With an empty address the sample file of the
// demo stands in for the list and changes stay local.
QtObject {
    id: api

    property string address
    readonly property bool hasService: address !== ""
    property int timeout: 10000

    // Only web addresses are used.
    function isAcceptable(text) {
        return text === "" || /^https?:\/\/[^\s\/]+(\/[^\s]*)?$/.test(text)
    }

    function getTodos(success, failure) {
        if (!hasService) {
            var text = fileUtils.readFile(Qt.resolvedUrl("../../assets/todos.json"))
            if (text)
                success(JSON.parse(text))
            else
                failure("The sample list is missing.")
            return
        }
        __request("GET", "/todos", undefined, success, failure)
    }

    function addTodo(todo, success, failure) {
        if (!hasService) {
            success(todo)
            return
        }
        __request("POST", "/todos", todo, success, failure)
    }

    function updateTodo(todo, success, failure) {
        if (!hasService) {
            success(todo)
            return
        }
        __request("PATCH", "/todos/" + encodeURIComponent(todo.id), { "completed": todo.completed },
                  success, failure)
    }

    function __request(method, path, body, success, failure) {
        var xhr = new XMLHttpRequest()
        var done = false
        var timer = Qt.createQmlObject("import QtQuick 2.12; Timer {}", api)
        timer.interval = timeout
        timer.triggered.connect(function () {
            if (done)
                return
            done = true
            xhr.abort()
            timer.destroy()
            failure("The service did not answer in time.")
        })
        xhr.onreadystatechange = function () {
            if (xhr.readyState !== XMLHttpRequest.DONE || done)
                return
            done = true
            timer.stop()
            timer.destroy()
            if (xhr.status < 200 || xhr.status >= 300) {
                failure("The service answered " + xhr.status + ".")
                return
            }
            try {
                success(JSON.parse(xhr.responseText))
            } catch (e) {
                failure("The service's answer is not JSON.")
            }
        }
        xhr.open(method, address.replace(/\/+$/, "") + path)
        xhr.setRequestHeader("Content-Type", "application/json")
        xhr.setRequestHeader("Accept", "application/json")
        xhr.send(body === undefined ? null : JSON.stringify(body))
        timer.start()
    }
}
