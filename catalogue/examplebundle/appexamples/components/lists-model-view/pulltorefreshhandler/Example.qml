import QtQuick 2.12
import Zento 3.0

// A PullToRefreshHandler on an AppListView: pulling the list down past the line refreshes it,
// adding a new row on top after a short load.
App {
    id: app
    property int loads: 0

    ListModel {
        id: news
        ListElement { headline: "Pull down to load news" }
    }

    Timer {
        id: loading
        interval: 700
        onTriggered: {
            app.loads++
            news.insert(0, { headline: "News item " + app.loads + " at " + new Date().toLocaleTimeString() })
            refresher.refreshing = false
        }
    }

    NavigationStack {
        Page {
            title: "PullToRefreshHandler"

            AppListView {
                anchors.fill: parent
                model: news
                delegate: SimpleRow { text: headline }

                PullToRefreshHandler {
                    id: refresher
                    onRefresh: {
                        refreshing = true
                        loading.start()
                    }
                }
            }
        }
    }
}
