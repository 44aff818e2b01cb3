import QtQuick 2.12
import Zento 3.0

// A FloatingActionButton above a list: each tap adds an entry. It is shown on every platform
// here; by default it shows on Android only.
App {
    id: app
    objectName: "floatingactionbutton-basic"

    ListModel { id: entries }

    NavigationStack {
        Page {
            title: entries.count + " entries"

            AppListView {
                anchors.fill: parent
                model: entries
                emptyText: "Tap the plus button to add an entry"
                delegate: AppListItem {
                    text: model.title
                    detailText: model.time
                    showDisclosure: false
                }
            }

            FloatingActionButton {
                objectName: "addButton"
                visible: true
                icon: IconType.plus
                onClicked: entries.insert(0, { "title": "Entry " + (entries.count + 1),
                                               "time": new Date().toLocaleTimeString() })
            }
        }
    }
}
