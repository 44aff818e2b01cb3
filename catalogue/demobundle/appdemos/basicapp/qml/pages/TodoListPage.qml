import QtQuick 2.12
import Zento 3.0

// The view: shows the to-dos and signals additions and removals.
ListPage {
    id: page
    title: "To-dos"

    property var todos: []
    signal addTodo(string title)
    signal removeTodo(int index)

    model: todos
    emptyText: "Nothing to do."

    listView.header: Row {
        width: parent ? parent.width : 0
        padding: dp(10)
        spacing: dp(10)

        AppTextField {
            id: input
            objectName: "todoInput"
            width: parent.width - addButton.width - 3 * dp(10)
            anchors.verticalCenter: parent.verticalCenter
            placeholderText: "What needs to be done?"
            onAccepted: page.__add()
        }
        AppButton {
            id: addButton
            objectName: "addButton"
            anchors.verticalCenter: parent.verticalCenter
            text: "Add"
            enabled: input.text.trim() !== ""
            onClicked: page.__add()
        }
    }

    delegate: SimpleRow {
        objectName: "todoRow_" + index
        text: modelData.title
        detailText: "Added " + new Date(modelData.created).toLocaleDateString(Qt.locale(), Locale.ShortFormat)
        iconSource: IconType.checksquareo
        showDisclosure: false
        onSelected: page.removeTodo(index)
    }

    function __add() {
        var field = listView.headerItem.children[0]
        page.addTodo(field.text)
        field.text = ""
        // The new to-do is the last row: show it.
        listView.positionViewAtEnd()
    }
}
