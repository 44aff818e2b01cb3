import QtQuick 2.12
import Zento 3.0

// A VisibilityRefreshHandler at the end of a list loads more rows when it scrolls into view,
// until a hundred rows are there.
App {
    id: app

    ListModel { id: rows }

    function loadMore() {
        var start = rows.count
        for (var i = start; i < start + 20 && i < 100; i++)
            rows.append({ label: "Row " + (i + 1) })
    }

    Component.onCompleted: loadMore()

    NavigationStack {
        Page {
            title: "Load on Scroll"

            AppListView {
                anchors.fill: parent
                model: rows
                delegate: SimpleRow { text: label; detailText: "of " + rows.count + " loaded" }
                footer: VisibilityRefreshHandler {
                    canRefresh: rows.count < 100
                    onRefresh: loadTimer.start()
                }
            }

            Timer { id: loadTimer; interval: 400; onTriggered: app.loadMore() }
        }
    }
}
