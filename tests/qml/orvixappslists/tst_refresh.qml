import QtQuick 2.12
import QtTest 1.12
import Zento 3.0

// Pull to refresh and loading at the ends of a list, driven by real drags.
Item {
    id: root
    width: 400
    height: 600

    Component {
        id: pullListComponent
        AppListView {
            property alias handler: handler
            delegate: SimpleRow {}
            PullToRefreshHandler {
                id: handler
                onRefresh: refreshing = true
            }
        }
    }

    Component {
        id: footerListComponent
        AppListView {
            delegate: SimpleRow {}
            footer: VisibilityRefreshHandler {
                onRefresh: listView.refreshCount++
            }
            property int refreshCount: 0
        }
    }

    Component {
        id: headerListComponent
        AppListView {
            property int refreshCount: 0
            delegate: SimpleRow {}
            header: VisibilityRefreshHandler {
                onRefresh: listView.refreshCount++
            }
        }
    }

    SignalSpy {
        id: refreshSpy
        signalName: "refresh"
    }

    TestCase {
        name: "Refresh"
        when: windowShown

        function init() {
            Theme.platform = "android"
        }

        function cleanup() {
            refreshSpy.clear()
            refreshSpy.target = null
            Theme.reset()
        }

        function rows(count) {
            var result = []
            for (var i = 0; i < count; i++)
                result.push({ text: "Row " + i })
            return result
        }

        // A slow vertical drag of the list by `distance` pixels, released without a flick.
        function pull(list, distance, beforeRelease) {
            var x = list.width / 2
            var y = 100
            var steps = 20
            mousePress(list, x, y)
            for (var i = 1; i <= steps; i++)
                mouseMove(list, x, y + distance * i / steps, 15)
            wait(120)
            mouseMove(list, x, y + distance, 15)
            if (beforeRelease)
                beforeRelease()
            mouseRelease(list, x, y + distance)
        }

        function findByObjectName(item, name) {
            if (!item)
                return null
            if (item.objectName === name)
                return item
            for (var i = 0; i < item.children.length; i++) {
                var found = findByObjectName(item.children[i], name)
                if (found)
                    return found
            }
            return null
        }

        function test_pullToRefresh_data() {
            return [
                { tag: "short of the line", distance: 100, refreshes: 0 },
                { tag: "just beyond the line", distance: 135, refreshes: 1 },
                { tag: "far beyond the line", distance: 200, refreshes: 1 }
            ]
        }

        function test_pullToRefresh(data) {
            var list = createTemporaryObject(pullListComponent, root, { model: rows(30) })
            waitForRendering(list)
            refreshSpy.target = list.handler
            var restingTop = list.topMargin
            var arrow = findByObjectName(list.handler, "_PullArrow")
            pull(list, data.distance, function () {
                // The arrow shows while pulling and turns round once a release would refresh.
                verify(arrow.visible)
                tryCompare(arrow, "rotation", data.refreshes ? 180 : 0)
            })
            verify(!arrow.visible)
            compare(refreshSpy.count, data.refreshes)
            if (data.refreshes === 0) {
                tryCompare(list, "contentY", list.originY - restingTop)
                return
            }
            // The indicator keeps its space until the app ends the refresh.
            verify(list.handler.refreshing)
            compare(list.topMargin, restingTop + 48)
            tryCompare(list, "moving", false)
            compare(list.contentY, list.originY - list.topMargin)
            verify(list.handler.visible)
            verify(findByObjectName(list.handler, "_PullIndicator").visible)
            wait(300)
            compare(refreshSpy.count, 1)
            list.handler.refreshing = false
            tryCompare(list, "topMargin", restingTop)
            tryCompare(list, "contentY", list.originY - restingTop)
        }

        // No second refresh while one is running, and none at all while disabled.
        function test_pullWhileRefreshing() {
            var list = createTemporaryObject(pullListComponent, root, { model: rows(30) })
            waitForRendering(list)
            refreshSpy.target = list.handler
            pull(list, 140)
            compare(refreshSpy.count, 1)
            tryCompare(list, "moving", false)
            pull(list, 140)
            compare(refreshSpy.count, 1)
            list.handler.refreshing = false
            tryCompare(list, "topMargin", 0)
            list.handler.pullToRefreshEnabled = false
            pull(list, 140)
            compare(refreshSpy.count, 1)
        }

        // The footer asks for more once when scrolled into view, and again only after new rows
        // pushed it away.
        function test_footerLoadsMore() {
            var list = createTemporaryObject(footerListComponent, root, { model: rows(30) })
            waitForRendering(list)
            wait(50)
            compare(list.refreshCount, 0)
            list.positionViewAtEnd()
            tryCompare(list, "refreshCount", 1)
            list.contentY -= 1
            wait(50)
            compare(list.refreshCount, 1)
            list.model = rows(60)
            wait(50)
            list.positionViewAtEnd()
            tryCompare(list, "refreshCount", 2)
            list.footerItem.canRefresh = false
            list.model = rows(90)
            list.positionViewAtEnd()
            wait(50)
            compare(list.refreshCount, 2)
        }

        // The header asks for more when the list is pulled down past its top.
        function test_headerLoadsMore() {
            var list = createTemporaryObject(headerListComponent, root, { model: rows(30) })
            waitForRendering(list)
            wait(50)
            compare(list.refreshCount, 0)
            pull(list, 40)
            tryCompare(list, "refreshCount", 1)
            tryCompare(list, "moving", false)
            list.headerItem.canRefresh = false
            compare(list.headerItem.height, 0)
            pull(list, 40)
            tryCompare(list, "moving", false)
            compare(list.refreshCount, 1)
        }
    }
}
