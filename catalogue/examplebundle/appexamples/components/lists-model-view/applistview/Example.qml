import QtQuick 2.12
import Zento 3.0

// An AppListView of fruits with a text shown while it is empty; the buttons fill and clear it.
App {
    id: app
    property var fruits: ["Apple", "Banana", "Cherry", "Kiwi", "Mango", "Orange", "Pear", "Plum"]

    NavigationStack {
        Page {
            title: "AppListView"
            rightBarItem: TextButtonBarItem {
                text: list.count ? "Clear" : "Fill"
                onClicked: list.model = list.count ? [] : app.fruits
            }

            AppListView {
                id: list
                anchors.fill: parent
                model: app.fruits
                emptyText: "No fruits - tap Fill"
                delegate: SimpleRow {
                    text: modelData
                    detailText: "Row " + (index + 1) + " of " + list.count
                }
            }
        }
    }
}
