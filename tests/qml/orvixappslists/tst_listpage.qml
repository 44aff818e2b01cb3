import QtQuick 2.12
import QtTest 1.12
import Zento 3.0

// The pages pre-filled with a list or a scrolling area, inside a navigation stack.
Item {
    id: root
    width: 400
    height: 600

    Component {
        id: stackComponent
        NavigationStack {}
    }

    Component {
        id: listPageComponent
        ListPage {
            title: "People"
            section.property: "letter"
        }
    }

    Component {
        id: headerPageComponent
        ListPage {
            title: "With header"
            listView.header: Rectangle { width: 400; height: 250; color: "steelblue" }
        }
    }

    // A page whose list has a header: the list page's own, or an AppListView in a page.
    Component {
        id: wheelListPageComponent
        ListPage {
            title: "Rows"
            listView.header: Rectangle { width: 200; height: 90; color: "gold" }
            delegate: SimpleRow { text: "Row " + index }
        }
    }

    Component {
        id: wheelAppListViewComponent
        Page {
            title: "Rows"
            property alias listView: list
            property alias model: list.model
            AppListView {
                id: list
                anchors.fill: parent
                header: Rectangle { width: 200; height: 90; color: "gold" }
                delegate: SimpleRow { text: "Row " + index }
            }
        }
    }

    Component {
        id: flickablePageComponent
        FlickablePage {
            title: "Text"
            flickable.contentHeight: column.height
            property alias column: column
            Column {
                id: column
                width: parent.width
                Repeater {
                    model: 30
                    Rectangle { width: 100; height: 50; color: index % 2 ? "white" : "grey" }
                }
            }
        }
    }

    SignalSpy { id: itemSpy; signalName: "itemSelected" }
    SignalSpy { id: backgroundSpy; signalName: "clickedBackground" }

    TestCase {
        name: "ListPage"
        when: windowShown

        function init() {
            Theme.platform = "android"
            Theme.stackViewTransitionDuration = 1
        }

        function cleanup() {
            itemSpy.clear()
            itemSpy.target = null
            backgroundSpy.clear()
            backgroundSpy.target = null
            Theme.reset()
        }

        function pushed(component, properties) {
            var stack = createTemporaryObject(stackComponent, root, { width: root.width, height: root.height })
            var page = stack.push(component, properties || {})
            tryCompare(stack, "transitioning", false)
            waitForRendering(page)
            return page
        }

        function findSection(list, title) {
            var kids = list.contentItem.children
            for (var i = 0; i < kids.length; i++) {
                if (kids[i].title === title && kids[i].visible)
                    return kids[i]
            }
            return null
        }

        // An array with a section property goes through prepareArraySections; rows and sections
        // show, and a click on a row reports it.
        function test_arrayWithSections() {
            var page = pushed(listPageComponent, {
                model: [{ letter: "A", text: "Anna" }, { letter: "A", text: "Arne" },
                        { letter: "B", text: "Bert" }]
            })
            var list = page.listView
            compare(list.count, 3)
            compare(list.model, list.__sectionModel)
            verify(findSection(list, "A"))
            verify(findSection(list, "B"))
            compare(findSection(list, "A").height, Theme.listSection.totalHeight)
            itemSpy.target = page
            var row = list.itemAtIndex(2)
            compare(row.text, "Bert")
            mouseClick(row)
            compare(itemSpy.count, 1)
            compare(itemSpy.signalArguments[0][0], 2)
            compare(itemSpy.signalArguments[0][1].text, "Bert")
            verify(Qt.colorEqual(page.backgroundColor, Theme.backgroundColor))
        }

        function test_otherModels_data() {
            return [
                { tag: "array without sections", section: "", model: [{ text: "One" }], count: 1 },
                { tag: "number", section: "", model: 4, count: 4 }
            ]
        }

        function test_otherModels(data) {
            var page = pushed(listPageComponent, { model: data.model })
            page.section.property = data.section
            compare(page.listView.count, data.count)
            verify(page.listView.model !== page.listView.__sectionModel)
        }

        function test_compactSections() {
            var page = pushed(listPageComponent, { compactSections: true,
                                                   model: [{ letter: "A", text: "Anna" }] })
            tryVerify(function () { return findSection(page.listView, "A") !== null })
            compare(findSection(page.listView, "A").height, Theme.listSectionCompact.totalHeight)
        }

        function test_emptyAndBackground() {
            var page = pushed(listPageComponent, { emptyText: "No people", model: [] })
            verify(page.emptyView.visible)
            page.model = [{ letter: "A", text: "Anna" }]
            tryVerify(function () { return !page.emptyView.visible })
            backgroundSpy.target = page
            itemSpy.target = page
            mouseClick(page.listView, page.listView.width / 2, page.listView.height - 20)
            compare(backgroundSpy.count, 1)
            compare(itemSpy.count, 0)
        }

        // Under a header the rows start lower: a click on a row reports the row, a click below
        // the last one the background; also when scrolled.
        function test_backgroundBelowHeader() {
            var page = pushed(headerPageComponent, { model: [{ text: "Anna" }, { text: "Ben" },
                                                             { text: "Cleo" }] })
            var list = page.listView
            tryVerify(function () { return list.contentItem.children.length > 3 })
            backgroundSpy.target = page
            itemSpy.target = page
            var row = null
            tryVerify(function () {
                for (var i = 0; i < list.contentItem.children.length; i++) {
                    if (list.contentItem.children[i].text === "Cleo")
                        row = list.contentItem.children[i]
                }
                return row !== null
            })
            var centre = row.mapToItem(list, row.width / 2, row.height / 2)
            verify(centre.y > 250 && centre.y < list.height)
            mouseClick(list, centre.x, centre.y)
            compare(itemSpy.count, 1)
            compare(itemSpy.signalArguments[0][0], 2)
            compare(backgroundSpy.count, 0)
            var below = row.mapToItem(list, 0, row.height).y + 20
            verify(below < list.height)
            mouseClick(list, list.width / 2, below)
            compare(backgroundSpy.count, 1)
            compare(itemSpy.count, 1)

            // Scrolled by 100: the row moved up, and still is a row.
            list.contentY += 100
            centre = row.mapToItem(list, row.width / 2, row.height / 2)
            mouseClick(list, centre.x, centre.y)
            compare(itemSpy.count, 2)
            compare(backgroundSpy.count, 1)
        }

        function test_search() {
            var page = pushed(listPageComponent, { showSearch: true, model: [] })
            var spy = createTemporaryObject(searchSpyComponent, root, { target: page })
            verify(page.listView.showSearch)
            page.listView.headerItem.text = "An"
            compare(spy.count, 1)
            compare(spy.signalArguments[0][0], "An")
        }

        Component { id: searchSpyComponent; SignalSpy { signalName: "search" } }

        function test_pullHandlerOff() {
            var page = pushed(listPageComponent, { model: [] })
            verify(page.pullToRefreshHandler)
            verify(!page.pullToRefreshHandler.pullToRefreshEnabled)
            verify(page.pullToRefreshHandler.listView === page.listView)
        }

        // Turns the wheel over the list's middle, one event per notch: towards the user
        // (down the list) for a negative count.
        function turnWheel(list, notches) {
            for (var i = 0; i < Math.abs(notches); i++)
                mouseWheel(list, list.width / 2, list.height / 2, 0, notches < 0 ? -120 : 120)
        }

        function listTopInWindow(list) {
            return list.mapToItem(null, 0, 0).y
        }

        // The wheel takes a desktop list back to its header, as a drag does, and down to the
        // last row; a list that its header makes only a little longer than the view stops with
        // its first row at the top.
        function test_wheelReachesHeader_data() {
            return [
                { tag: "ListPage", component: wheelListPageComponent, rows: 40 },
                { tag: "AppListView", component: wheelAppListViewComponent, rows: 40 },
                { tag: "ListPage, a little longer than the view", component: wheelListPageComponent,
                  rows: -1 }
            ]
        }

        function test_wheelReachesHeader(data) {
            Theme.platform = "linux"
            var page = pushed(data.component, { model: 1 })
            var list = page.listView
            verify(list.desktopScrollEnabled)
            // Rows that fill the view but not the view and the header together.
            var rowHeight = list.itemAtIndex(0).height
            page.model = data.rows > 0 ? data.rows : Math.floor((list.height - 30) / rowHeight)
            tryCompare(list, "count", page.model)
            var header = list.headerItem
            compare(header.height, 90)
            compare(list.contentY, -90)
            turnWheel(list, -12)
            verify(list.contentY > -90)
            turnWheel(list, 40)
            compare(list.contentY, list.originY)
            compare(list.contentY, -90)
            compare(header.mapToItem(null, 0, 0).y, listTopInWindow(list))

            turnWheel(list, -200)
            var rowsEnd = list.contentHeight + list.originY - list.height
            if (data.rows > 0) {
                compare(list.contentY, rowsEnd)
                verify(list.atYEnd)
                var last = list.itemAtIndex(list.count - 1)
                compare(last.mapToItem(null, 0, last.height).y, listTopInWindow(list) + list.height)
            } else {
                verify(rowsEnd < 0)
                compare(list.contentY, 0)
                compare(list.itemAtIndex(0).mapToItem(null, 0, 0).y, listTopInWindow(list))
            }
            turnWheel(list, 40)
            compare(list.contentY, -90)
        }

        function test_flickablePage() {
            var page = pushed(flickablePageComponent)
            var flick = page.flickable
            verify(page.column.parent.parent === flick.contentItem)
            compare(page.column.width, flick.width)
            compare(flick.contentHeight, 30 * 50)
            verify(page.scrollIndicator.flickable === flick)
            compare(page.scrollIndicator.opacity, 0)
            // A drag scrolls the content and shows the indicator.
            var x = flick.width / 2
            mousePress(flick, x, 400)
            for (var i = 1; i <= 10; i++)
                mouseMove(flick, x, 400 - 20 * i, 15)
            verify(flick.contentY > 0)
            tryCompare(page.scrollIndicator, "opacity", 1)
            mouseRelease(flick, x, 200)
            tryCompare(page.scrollIndicator, "opacity", 0)
        }
    }
}
