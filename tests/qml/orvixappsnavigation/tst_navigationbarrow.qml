import QtQuick 2.12
import QtTest 1.12
import Zento 3.0

// A navigation bar row keeps the items that fit and moves the others into its "more" menu.
Item {
    id: root
    width: 600
    height: 500

    TestCase {
        id: testCase
        name: "NavigationBarRow"
        when: windowShown

        Component {
            id: rowComponent
            Item {
                property alias row: row
                property alias first: first
                property alias second: second
                property alias third: third
                property alias fourth: fourth
                anchors.fill: parent
                Item {
                    width: parent.width
                    height: 56
                    NavigationBarRow {
                        id: row
                        anchors.right: parent.right
                        IconButtonBarItem { id: first; title: "A"; icon: IconType.heart }
                        IconButtonBarItem { id: second; title: "B"; icon: IconType.heart }
                        IconButtonBarItem { id: third; title: "C"; icon: IconType.heart }
                        IconButtonBarItem { id: fourth; title: "D"; icon: IconType.heart }
                    }
                }
            }
        }

        Component {
            id: stackComponent
            Item {
                property alias stack: stack
                property alias row: row
                width: 360
                height: 400
                NavigationStack {
                    id: stack
                    Page {
                        title: "Inbox"
                        rightBarItem: NavigationBarRow {
                            id: row
                            IconButtonBarItem { title: "A"; icon: IconType.heart }
                            IconButtonBarItem { title: "B"; icon: IconType.heart }
                            IconButtonBarItem { title: "C"; icon: IconType.heart }
                            IconButtonBarItem { title: "D"; icon: IconType.heart }
                            IconButtonBarItem { title: "E"; icon: IconType.heart }
                            IconButtonBarItem { title: "F"; icon: IconType.heart }
                            IconButtonBarItem { title: "G"; icon: IconType.heart }
                        }
                    }
                }
            }
        }

        SignalSpy { id: clickedSpy; signalName: "clicked" }

        function cleanup() {
            clickedSpy.clear()
            clickedSpy.target = null
            Theme.reset()
        }

        function titles(items) {
            return items.map(function (item) { return item.title }).join(",")
        }

        function shownTitles(row) {
            return titles(row.items.filter(function (item) { return row.hiddenItems.indexOf(item) < 0 }))
        }

        function layOut(holder, data) {
            var row = holder.row
            tryVerify(function () { return row.__laidOut })
            var itemWidth = holder.first.width
            var room = data.room === "wide" ? 10000 : data.room * itemWidth + row.moreButton.width + 1
            if (data.never)
                holder.second.showItem = holder.second.showItemNever
            if (data.neverInvisible)
                holder.second.visible = false
            row.availableWidth = room
            row.hideNavigationBarItems()
            wait(50)
        }

        function test_layout_data() {
            return [
                { tag: "ios keeps every item", platform: "ios", room: 2, shown: "A,B,C,D", hidden: "",
                  more: false },
                { tag: "narrow android hides from the last", platform: "android", room: 2, shown: "A,B",
                  hidden: "C,D", more: true },
                { tag: "wide android", platform: "android", room: "wide", shown: "A,B,C,D", hidden: "",
                  more: false },
                { tag: "never only in the menu", platform: "android", room: "wide", never: true,
                  shown: "A,C,D", hidden: "B", more: true },
                { tag: "invisible never item, no more button", platform: "android", room: "wide",
                  never: true, neverInvisible: true, shown: "A,C,D", hidden: "B", more: false }
            ]
        }

        function test_layout(data) {
            Theme.platform = data.platform
            var holder = createTemporaryObject(rowComponent, root)
            layOut(holder, data)
            var row = holder.row
            // The row lays itself out over a few turns of the event loop; a loaded machine may
            // need longer than the wait above.
            tryVerify(function () { return shownTitles(row) === data.shown })
            compare(shownTitles(row), data.shown)
            compare(titles(row.hiddenItems), data.hidden)
            compare(row.moreButton.visible, data.more)
            // The shown items stand in their order, the more button last (the row places them
            // when it is next polished, which a loaded machine may delay).
            tryVerify(function () { return shownInOrder(row, data.more) })
        }

        function shownInOrder(row, more) {
            var previous = -1
            for (var i = 0; i < row.items.length; i++) {
                var item = row.items[i]
                if (row.hiddenItems.indexOf(item) >= 0)
                    continue
                if (item.x <= previous)
                    return false
                previous = item.x
            }
            return !more || row.moreButton.x > previous
        }

        // Items the program adds or takes away while the row runs: the row shows what a row
        // declared with those items shows, in the bar and in the "more" menu.
        function test_itemsAtRunTime_data() {
            return [
                { tag: "shown item destroyed", change: "destroyFirst", after: ["B", "C", "D", "E"],
                  shown: "B,C", hidden: "D,E" },
                { tag: "hidden item destroyed", change: "destroyLast", after: ["A", "B", "C", "D"],
                  shown: "A,B", hidden: "C,D" },
                { tag: "item given to the row", change: "give", after: ["A", "B", "C", "D", "E", "F"],
                  shown: "A,B", hidden: "C,D,E,F" },
            ]
        }

        function rowWith(titles) {
            var text = "import QtQuick 2.12; import Zento 3.0\n"
                    + "Item { width: 600; height: 56; property alias row: row\n"
                    + "    NavigationBarRow { id: row; anchors.right: parent.right\n"
            for (var i = 0; i < titles.length; i++)
                text += "        IconButtonBarItem { title: \"" + titles[i] + "\"; icon: IconType.heart }\n"
            return createTemporaryQmlObject(text + "    } }\n", root)
        }

        // The row with the room of two items and the "more" button.
        function narrow(row) {
            tryVerify(function () { return row.__laidOut })
            row.availableWidth = 2 * row.items[0].width + row.moreButton.width + 1
            row.hideNavigationBarItems()
            wait(50)
        }

        function barPlaces(row) {
            return row.items.filter(function (item) { return row.hiddenItems.indexOf(item) < 0 })
                    .map(function (item) {
                        var at = item.mapToItem(null, 0, 0)
                        return item.title + "@" + at.x + "," + at.y + " " + item.width
                    }).join("; ")
        }

        function test_itemsAtRunTime(data) {
            Theme.platform = "android"
            var holder = rowWith(["A", "B", "C", "D", "E"])
            var row = holder.row
            narrow(row)
            tryVerify(function () { return shownTitles(row) === "A,B" })
            switch (data.change) {
            case "destroyFirst":
                row.items[0].destroy()
                break
            case "destroyLast":
                row.items[4].destroy()
                break
            case "give":
                Qt.createQmlObject("import Zento 3.0\nIconButtonBarItem { title: \"F\"; icon: IconType.heart }",
                                   row)
                break
            }
            tryVerify(function () { return titles(row.items) === data.after.join(",") })
            tryVerify(function () { return shownTitles(row) === data.shown })
            compare(titles(row.hiddenItems), data.hidden)
            verify(row.moreButton.visible)

            var fresh = rowWith(data.after).row
            narrow(fresh)
            tryVerify(function () { return shownTitles(fresh) === data.shown })
            tryVerify(function () { return shownInOrder(row, true) && shownInOrder(fresh, true) })
            compare(barPlaces(row), barPlaces(fresh))
            fresh.parent.destroy()
            wait(0)
            mouseClick(row.moreButton)
            tryCompare(row.menu, "opacity", 1)
            compare(findRows(row.menu).map(function (r) { return r.barItem.title }).join(","), data.hidden)
            mouseClick(root, 10, root.height - 10)
            tryVerify(function () { return row.menu === null })
        }

        function test_moreMenu() {
            Theme.platform = "android"
            var holder = createTemporaryObject(rowComponent, root)
            layOut(holder, { room: 2 })
            var row = holder.row
            tryVerify(function () { return row.moreButton.visible && shownTitles(row) === "A,B" })
            waitForRendering(holder)
            clickedSpy.target = holder.fourth
            mouseClick(row.moreButton)
            verify(row.menu)
            verify(!row.moreButton.enabled)
            var menu = row.menu
            tryCompare(menu, "opacity", 1)
            var rows = findRows(menu)
            compare(rows.map(function (r) { return r.barItem.title }).join(","), "C,D")
            mouseClick(rows[1])
            compare(clickedSpy.count, 1)
            tryVerify(function () { return row.menu === null })
            verify(row.moreButton.enabled)

            // A click outside closes the menu without a choice.
            mouseClick(row.moreButton)
            verify(row.menu)
            mouseClick(root, 10, root.height - 10)
            tryVerify(function () { return row.menu === null })
            compare(clickedSpy.count, 1)
        }

        function findRows(item) {
            var found = []
            var kids = item.children
            for (var i = 0; i < kids.length; i++) {
                if (kids[i].objectName === "_MoreMenuRow")
                    found.push(kids[i])
                found = found.concat(findRows(kids[i]))
            }
            found.sort(function (a, b) { return a.y - b.y })
            return found
        }

        // In a bar the row gets the room that the title leaves.
        function test_rowInBar() {
            Theme.platform = "android"
            var holder = createTemporaryObject(stackComponent, root)
            var stack = holder.stack
            tryCompare(stack, "depth", 1)
            var row = holder.row
            var bar = stack.navigationBar
            tryVerify(function () { return row.__laidOut })
            wait(50)
            verify(row.availableWidth < bar.width)
            verify(row.hiddenItems.length > 0)
            verify(row.moreButton.visible)
            verify(row.width <= row.availableWidth)
            compare(row.itemColor, bar.itemColor)
            compare(row.items[0].itemColor, bar.itemColor)
        }
    }
}
