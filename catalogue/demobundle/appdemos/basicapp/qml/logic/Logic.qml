import QtQuick 2.12

// The controller: actions as signals, so that views and model never call each other.
QtObject {
    signal addTodo(string title)
    signal removeTodo(int index)
}
