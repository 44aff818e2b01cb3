import QtQuick 2.12
import Zento 3.0

// Adding and removing rows of a ListModel: new rows appear at the top with an animation, and
// tapping a row removes it.
App {
    id: app
    property int added: 0

    ListModel {
        id: items
        ListElement { name: "First item" }
        ListElement { name: "Second item" }
    }

    NavigationStack {
        Page {
            title: "Add & Remove Items"
            rightBarItem: IconButtonBarItem {
                icon: IconType.plus
                onClicked: items.insert(0, { name: "New item " + (++app.added) })
            }

            AppListView {
                anchors.fill: parent
                model: items
                emptyText: "Tap + to add an item"
                add: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 250 } }
                remove: Transition { NumberAnimation { property: "opacity"; to: 0; duration: 250 } }
                displaced: Transition { NumberAnimation { property: "y"; duration: 250 } }
                delegate: SimpleRow {
                    text: name
                    detailText: "Tap to remove"
                    onSelected: items.remove(index)
                }
            }
        }
    }
}
