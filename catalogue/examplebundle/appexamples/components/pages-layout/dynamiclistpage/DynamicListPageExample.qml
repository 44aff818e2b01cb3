import QtQuick 2.12
import Zento 3.0

// A ListPage whose rows change: the bar button adds a row, and tapping a row removes it.
App {
    id: app
    objectName: "dynamiclistpage-basic"

    property int added: 3

    ListModel {
        id: tasks
        ListElement { text: "Task 1"; detailText: "Tap to remove" }
        ListElement { text: "Task 2"; detailText: "Tap to remove" }
        ListElement { text: "Task 3"; detailText: "Tap to remove" }
    }

    NavigationStack {
        ListPage {
            title: tasks.count + " tasks"
            model: tasks
            emptyText: "No tasks left. Add one with the plus."

            rightBarItem: IconButtonBarItem {
                icon: IconType.plus
                onClicked: {
                    app.added++
                    tasks.append({ "text": "Task " + app.added, "detailText": "Tap to remove" })
                }
            }
            delegate: SimpleRow {
                text: model.text
                detailText: model.detailText
                onSelected: tasks.remove(index)
            }
        }
    }
}
