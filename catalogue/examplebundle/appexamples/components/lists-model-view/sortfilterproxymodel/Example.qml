import QtQuick 2.12
import Zento 3.0

// A SortFilterProxyModel over a ListModel: an ExpressionFilter keeps the rows that contain the
// search text, and a StringSorter sorts them by name in the chosen direction.
App {
    id: app
    property bool ascending: true

    ListModel {
        id: countries
        ListElement { name: "Norway"; continent: "Europe" }
        ListElement { name: "Brazil"; continent: "South America" }
        ListElement { name: "Japan"; continent: "Asia" }
        ListElement { name: "Austria"; continent: "Europe" }
        ListElement { name: "Kenya"; continent: "Africa" }
        ListElement { name: "Canada"; continent: "North America" }
        ListElement { name: "Australia"; continent: "Oceania" }
    }

    SortFilterProxyModel {
        id: proxy
        sourceModel: countries
        filters: ExpressionFilter {
            expression: model.name.toLowerCase().indexOf(search.text.toLowerCase()) >= 0
        }
        sorters: StringSorter {
            roleName: "name"
            sortOrder: app.ascending ? Qt.AscendingOrder : Qt.DescendingOrder
        }
    }

    NavigationStack {
        Page {
            title: "SortFilterProxyModel"
            rightBarItem: TextButtonBarItem {
                text: app.ascending ? "Z-A" : "A-Z"
                onClicked: app.ascending = !app.ascending
            }

            SearchBar { id: search }

            AppListView {
                // A list fills its page by default; this one keeps below the search bar.
                anchors.fill: undefined
                anchors.top: search.bottom
                anchors.bottom: parent.bottom
                width: parent.width
                model: proxy
                emptyText: "No country matches"
                delegate: SimpleRow { text: model.name; detailText: model.continent }
            }
        }
    }
}
