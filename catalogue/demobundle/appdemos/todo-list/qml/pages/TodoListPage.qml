import QtQuick 2.12
import Zento 3.0

// The list with an input card on top; pull down (or the bar's button) to reload.
ListPage {
    id: page
    title: "To-dos"

    rightBarItem: IconButtonBarItem {
        objectName: "refreshButton"
        icon: IconType.refresh
        onClicked: logic.fetchTodos()
    }

    model: dataModel.todos
    emptyText: dataModel.loading ? "" : "Nothing to do."
    pullToRefreshHandler.refreshing: dataModel.loading
    pullToRefreshHandler.onRefresh: logic.fetchTodos()

    listView.header: Item {
        width: parent ? parent.width : 0
        height: paper.height + dp(24) + (errorText.visible ? errorText.height + dp(8) : 0)

        AppPaper {
            id: paper
            x: dp(12)
            y: dp(12)
            width: parent.width - dp(24)
            height: dp(64)
            radius: dp(6)
            elevated: true

            AppTextField {
                id: input
                objectName: "newTodoInput"
                anchors.left: parent.left
                anchors.leftMargin: dp(12)
                anchors.right: addButton.left
                anchors.rightMargin: dp(8)
                anchors.verticalCenter: parent.verticalCenter
                placeholderText: "New to-do"
                onAccepted: page.__add(input)
            }
            AppButton {
                id: addButton
                objectName: "addTodoButton"
                anchors.right: parent.right
                anchors.rightMargin: dp(8)
                anchors.verticalCenter: parent.verticalCenter
                text: "Add"
                enabled: input.text.trim() !== ""
                onClicked: page.__add(input)
            }
        }
        AppText {
            id: errorText
            objectName: "errorText"
            x: dp(16)
            anchors.top: paper.bottom
            anchors.topMargin: dp(8)
            width: parent.width - dp(32)
            visible: dataModel.error !== ""
            text: dataModel.error
            color: "#e53935"
            wrapMode: Text.WordWrap
        }
    }

    delegate: SimpleRow {
        id: row
        objectName: "todoRow_" + modelData.id
        text: modelData.title
        detailText: modelData.completed ? "Done" : "Open"
        showDisclosure: false
        textItem.font.strikeout: modelData.completed
        textItem.color: modelData.completed ? Theme.secondaryTextColor : Theme.textColor
        onSelected: logic.setCompleted(modelData.id, !modelData.completed)

        AppCheckBox {
            anchors.right: parent.right
            anchors.rightMargin: dp(16)
            anchors.verticalCenter: parent.verticalCenter
            checked: modelData.completed
            updateChecked: false
            onClicked: logic.setCompleted(modelData.id, !modelData.completed)
        }
    }

    AppActivityIndicator {
        anchors.centerIn: parent
        visible: dataModel.loading
    }

    function __add(field) {
        logic.addTodo(field.text)
        field.text = ""
        listView.positionViewAtEnd()
    }
}
