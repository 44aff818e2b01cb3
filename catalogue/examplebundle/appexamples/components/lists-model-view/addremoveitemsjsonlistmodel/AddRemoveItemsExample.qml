import QtQuick 2.12
import Zento 3.0

// A JsonListModel over a plain JavaScript array: changing the array and assigning it again
// updates only the rows that changed, identified by their "id".
App {
    id: app
    property int nextId: 3
    property var tasks: [{ id: 1, title: "Write report" }, { id: 2, title: "Call Anna" }]

    JsonListModel {
        id: taskModel
        source: app.tasks
        keyField: "id"
        fields: ["id", "title"]
    }

    NavigationStack {
        Page {
            title: "Tasks"
            rightBarItem: IconButtonBarItem {
                icon: IconType.plus
                onClicked: {
                    app.tasks = app.tasks.concat([{ id: app.nextId, title: "Task " + app.nextId }])
                    app.nextId++
                }
            }

            AppListView {
                anchors.fill: parent
                model: taskModel
                delegate: SimpleRow {
                    text: model.title
                    detailText: "id " + model.id + " - tap to remove"
                    onSelected: {
                        var removed = model.id
                        app.tasks = app.tasks.filter(function(task) { return task.id !== removed })
                    }
                }
            }
        }
    }
}
