import QtQuick 2.12
import Zento 3.0

// A SearchBar above a list filters the fruit as the user types.
App {
    id: app
    objectName: "searchbar-basic"

    readonly property var fruits: ["Apple", "Apricot", "Banana", "Blueberry", "Cherry", "Grape",
        "Kiwi", "Lemon", "Mango", "Orange", "Peach", "Pear", "Plum", "Raspberry", "Strawberry"]

    NavigationStack {
        Page {
            title: "SearchBar"

            SearchBar {
                id: search
                objectName: "searchBar"
                placeHolderText: "Search fruit"
            }

            AppListView {
                // A list fills its page by default; this one keeps below the search bar.
                anchors { fill: undefined; top: search.bottom; bottom: parent.bottom; left: parent.left; right: parent.right }
                model: app.fruits.filter(function (fruit) {
                    return fruit.toLowerCase().indexOf(search.text.toLowerCase()) >= 0
                })
                emptyText: "No fruit matches \"" + search.text + "\""
                delegate: AppListItem {
                    text: modelData
                    showDisclosure: false
                }
            }
        }
    }
}
