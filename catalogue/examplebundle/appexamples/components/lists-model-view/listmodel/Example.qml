import QtQuick 2.12
import Zento 3.0

// A ListModel with roles that a delegate shows; tapping a row changes its "done" role.
App {
    ListModel {
        id: shopping
        ListElement { item: "Milk"; amount: 2; done: false }
        ListElement { item: "Eggs"; amount: 10; done: false }
        ListElement { item: "Flour"; amount: 1; done: true }
    }

    NavigationStack {
        Page {
            title: "ListModel"
            rightBarItem: IconButtonBarItem {
                icon: IconType.plus
                onClicked: shopping.append({ item: "Item " + (shopping.count + 1), amount: 1, done: false })
            }

            AppListView {
                anchors.fill: parent
                model: shopping
                delegate: SimpleRow {
                    // "item" alone would be the row's own property, not the role.
                    text: (done ? "\u2713 " : "") + model.item
                    detailText: amount + " x - tap to " + (done ? "undo" : "tick off")
                    onSelected: shopping.setProperty(index, "done", !done)
                }
            }
        }
    }
}
