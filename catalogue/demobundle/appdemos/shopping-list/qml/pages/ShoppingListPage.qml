import QtQuick 2.12
import Zento 3.0

// The list: a field to add an item, a check box per item, and a button to clear what is done.
ListPage {
    id: page
    title: online ? "Shopping List (cloud)" : "Shopping List (this device)"

    property var items: []
    property bool online: false

    signal changed(var list)

    function copy() {
        return page.items.map(function (item) { return { name: item.name, done: item.done } })
    }

    rightBarItem: TextButtonBarItem {
        text: "Clear done"
        onClicked: page.changed(page.items.filter(function (item) { return !item.done }))
    }

    listView.header: Row {
        x: dp(16)
        spacing: dp(8)
        AppTextField { id: newItem; objectName: "newItemInput"; width: page.width - dp(32) - addButton.width - dp(8); placeholderText: "Add an item" }
        AppButton {
            id: addButton
            objectName: "addItemButton"
            text: "Add"
            enabled: newItem.text.trim() !== ""
            onClicked: {
                page.changed(page.copy().concat([{ name: newItem.text.trim(), done: false }]))
                newItem.text = ""
            }
        }
    }

    model: items
    delegate: SimpleRow {
        objectName: "itemRow_" + index
        text: modelData.name
        textItem.font.strikeout: modelData.done
        showDisclosure: false
        onSelected: check.checked = !check.checked

        AppCheckBox {
            id: check
            anchors { right: parent.right; rightMargin: dp(16); verticalCenter: parent.verticalCenter }
            checked: modelData.done
            onCheckedChanged: {
                if (checked === modelData.done)
                    return
                var list = page.copy()
                list[index].done = checked
                page.changed(list)
            }
        }
    }
}
