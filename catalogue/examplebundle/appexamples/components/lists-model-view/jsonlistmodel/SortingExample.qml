import QtQuick 2.12
import Zento 3.0

// Sorting a JsonListModel with a SortFilterProxyModel: the toggle switches between sorting by
// name and by score.
App {
    id: app
    property bool byScore: false

    JsonListModel {
        id: players
        keyField: "id"
        source: [{ id: 1, name: "Mia", score: 420 }, { id: 2, name: "Ben", score: 980 },
                 { id: 3, name: "Zoe", score: 150 }, { id: 4, name: "Alex", score: 610 }]
    }

    SortFilterProxyModel {
        id: sorted
        sourceModel: players
        sorters: [
            StringSorter { roleName: "name"; enabled: !app.byScore },
            RoleSorter { roleName: "score"; sortOrder: Qt.DescendingOrder; enabled: app.byScore }
        ]
    }

    NavigationStack {
        Page {
            title: "Sorting"
            rightBarItem: TextButtonBarItem {
                text: app.byScore ? "By name" : "By score"
                onClicked: app.byScore = !app.byScore
            }

            AppListView {
                anchors.fill: parent
                model: sorted
                delegate: SimpleRow { text: model.name; detailText: model.score + " points" }
            }
        }
    }
}
