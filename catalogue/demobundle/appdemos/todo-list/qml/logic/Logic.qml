import QtQuick 2.12

// The actions the pages ask for; the model carries them out.
QtObject {
    signal fetchTodos
    signal addTodo(string title)
    signal setCompleted(int id, bool completed)
    signal setServiceAddress(string address)
}
