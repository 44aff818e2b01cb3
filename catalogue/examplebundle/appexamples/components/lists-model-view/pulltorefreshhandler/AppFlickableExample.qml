import QtQuick 2.12
import Zento 3.0

// A PullToRefreshHandler on an AppFlickable rather than a list: pulling the page down draws a
// new random number.
App {
    id: app
    property int number: 7

    Timer {
        id: loading
        interval: 600
        onTriggered: {
            app.number = Math.floor(Math.random() * 100)
            refresher.refreshing = false
        }
    }

    NavigationStack {
        Page {
            title: "Pull to Refresh a Flickable"

            AppFlickable {
                id: flick
                anchors.fill: parent
                contentHeight: content.height

                Column {
                    id: content
                    width: parent.width
                    padding: dp(24)
                    spacing: dp(12)
                    AppText { text: "Pull down to draw a new number" }
                    AppText { font.pixelSize: sp(64); text: app.number }
                }

                PullToRefreshHandler {
                    id: refresher
                    listView: flick
                    onRefresh: {
                        refreshing = true
                        loading.start()
                    }
                }
            }
        }
    }
}
