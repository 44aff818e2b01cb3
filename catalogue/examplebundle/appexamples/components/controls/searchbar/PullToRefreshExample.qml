import QtQuick 2.12
import Zento 3.0

// A SearchBar that lies behind the top of the list and is pulled into view by dragging the
// list down; pulling further refreshes the list with a PullToRefreshHandler.
App {
    id: app
    objectName: "searchbar-pull-to-refresh-basic"

    property int refreshes: 0
    property var items: makeItems()

    function makeItems() {
        var list = []
        for (var i = 1; i <= 20; i++)
            list.push("Message " + i + " (refresh " + refreshes + ")")
        return list
    }

    Timer {
        id: refreshDone
        interval: 800
        onTriggered: {
            app.refreshes++
            app.items = app.makeItems()
            refreshHandler.refreshing = false
        }
    }

    NavigationStack {
        Page {
            title: "Pull down to search"

            SearchBar {
                id: search
                target: list
                pullEnabled: true
            }

            AppListView {
                id: list
                width: parent.width
                height: parent.height
                model: app.items.filter(function (item) {
                    return item.toLowerCase().indexOf(search.text.toLowerCase()) >= 0
                })
                delegate: AppListItem { text: modelData; showDisclosure: false }

                PullToRefreshHandler {
                    id: refreshHandler
                    onRefresh: {
                        refreshing = true
                        refreshDone.start()
                    }
                }
            }
        }
    }
}
