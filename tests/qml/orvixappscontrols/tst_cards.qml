import QtQuick 2.12
import QtTest 1.12
import Zento 3.0

// Tab bar, paper, cards with their swipe area, and the page control.
Item {
    id: root
    width: 600
    height: 600

    TestCase {
        id: testCase
        name: "Cards"
        when: windowShown

        Component {
            id: tabBarComponent
            Item {
                width: 300
                height: 300
                property alias bar: bar
                property alias container: container
                Item {
                    id: container
                    property int currentIndex: 0
                }
                AppTabBar {
                    id: bar
                    contentContainer: container
                    AppTabButton { text: "One" }
                    AppTabButton { text: "Two"; tabIcon: IconType.star }
                    AppTabButton { text: "Three" }
                }
            }
        }

        // A bar below other content, and a bar in a page of a navigation stack.
        Component {
            id: tabBarInColumnComponent
            Column {
                width: 300
                y: 37
                property alias bar: bar
                Rectangle { width: 300; height: 53; color: "grey" }
                AppTabBar {
                    id: bar
                    AppTabButton { text: "One" }
                    AppTabButton { text: "Two"; tabIcon: IconType.star }
                    AppTabButton { text: "Three" }
                }
            }
        }

        Component {
            id: tabBarInPageComponent
            Item {
                width: 400
                height: 500
                property alias bar: bar
                NavigationStack {
                    Page {
                        title: "Tabs"
                        AppTabBar {
                            id: bar
                            AppTabButton { text: "One" }
                            AppTabButton { text: "Two"; tabIcon: IconType.star }
                            AppTabButton { text: "Three" }
                        }
                    }
                }
            }
        }

        Component {
            id: cardComponent
            Item {
                width: 300
                height: 500
                property alias card: card
                AppCard {
                    id: card
                    x: 20
                    y: 20
                    width: 200
                    margin: 5
                    swipeEnabled: true
                    header: Rectangle { objectName: "header"; width: parent ? parent.width : 0; height: 30 }
                    content: Rectangle { objectName: "content"; width: parent ? parent.width : 0; height: 50 }
                    actions: Rectangle { objectName: "actions"; width: parent ? parent.width : 0; height: 20 }
                }
            }
        }

        Component {
            id: pageControlComponent
            Item {
                width: 300
                height: 100
                property alias control: pageControl
                property int initialPages: 1
                property int initialPage: 0
                PageControl { id: pageControl; pages: initialPages; currentPage: initialPage }
            }
        }

        SignalSpy { id: spy }
        SignalSpy { id: secondSpy }

        function cleanup() {
            spy.clear()
            spy.target = null
            secondSpy.clear()
            secondSpy.target = null
            Theme.reset()
        }

        function test_tabBar() {
            var holder = createTemporaryObject(tabBarComponent, root)
            var bar = holder.bar
            compare(bar.objectName, "_AppTabBar")
            compare(bar.width, 300)
            compare(bar.height, Theme.dp(Theme.tabBar.height))
            compare(bar.z, 1)
            for (var i = 0; i < 3; ++i) {
                var button = bar.itemAt(i)
                compare(button.index, i)
                compare(button.control, bar)
                compare(button.width, 100)
                compare(button.selected, i === 0)
            }
            var second = bar.itemAt(1)
            mousePress(second)
            verify(second.tabPressed)
            // Elsewhere than on Windows the release selects.
            compare(bar.currentIndex, 0)
            mouseRelease(second)
            compare(bar.currentIndex, 1)
            verify(second.selected)
            compare(holder.container.currentIndex, 1)
            // The container leads the other way.
            holder.container.currentIndex = 2
            compare(bar.currentIndex, 2)
            verify(bar.itemAt(2).selected)
        }

        function test_tabBarLook_data() {
            return [
                { tag: "android", platform: "android", marker: true, segments: false },
                { tag: "ios", platform: "ios", marker: false, segments: true },
                { tag: "windows", platform: "windows", marker: false, segments: true, pressSelects: true }
            ]
        }

        function test_tabBarLook(data) {
            Theme.platform = data.platform
            var holder = createTemporaryObject(tabBarComponent, root)
            var bar = holder.bar
            compare(findChild(bar, "marker").visible, data.marker)
            compare(findChild(bar.itemAt(0), "segment").visible, data.segments)
            compare(findChild(bar, "shadow").height, Theme.dp(Theme.navigationBar.shadowHeight))
            var label = findChild(bar.itemAt(0), "label")
            compare(String(label.color), String(Theme.tabBar.subTabTitleColor))
            compare(String(findChild(bar.itemAt(1), "label").color),
                    String(Theme.tabBar.subTabTitleOffColor))
            compare(label.font.capitalization, Theme.tabBar.fontCapitalization)
            mousePress(bar.itemAt(2))
            compare(bar.currentIndex, data.pressSelects ? 2 : 0)
            mouseRelease(bar.itemAt(2))
            compare(bar.currentIndex, 2)
            if (data.marker)
                tryCompare(findChild(bar, "marker"), "x", bar.itemAt(2).x)
        }

        function windowRect(item) {
            var topLeft = item.mapToItem(null, 0, 0)
            return { x: topLeft.x, y: topLeft.y, width: item.width, height: item.height }
        }

        function compareRect(actual, expected, message) {
            fuzzyCompare(actual.x, expected.x, 0.5, message + " x")
            fuzzyCompare(actual.y, expected.y, 0.5, message + " y")
            fuzzyCompare(actual.width, expected.width, 0.5, message + " width")
            fuzzyCompare(actual.height, expected.height, 0.5, message + " height")
        }

        function test_tabButtonsInsideBar_data() {
            var rows = []
            var platforms = ["android", "ios", "windows"]
            var holders = [{ name: "plain item", component: tabBarComponent },
                           { name: "column", component: tabBarInColumnComponent },
                           { name: "page", component: tabBarInPageComponent }]
            for (var p = 0; p < platforms.length; ++p) {
                for (var h = 0; h < holders.length; ++h)
                    rows.push({ tag: platforms[p] + ", " + holders[h].name, platform: platforms[p],
                                component: holders[h].component })
            }
            return rows
        }

        // Every button fills its share of the bar, its label lies inside it, and a click on its
        // lower quarter selects it.
        function test_tabButtonsInsideBar(data) {
            Theme.platform = data.platform
            var bar = createTemporaryObject(data.component, root).bar
            waitForRendering(bar)
            var barRect = windowRect(bar)
            verify(barRect.height > 0)
            for (var i = 0; i < 3; ++i) {
                var button = bar.itemAt(i)
                var share = barRect.width / 3
                compareRect(windowRect(button), { x: barRect.x + i * share, y: barRect.y,
                                                  width: share, height: barRect.height },
                            "button " + i)
                var label = windowRect(findChild(button, "label"))
                verify(label.height > 0, "label " + i)
                verify(label.y >= barRect.y && label.y + label.height <= barRect.y + barRect.height,
                       "label " + i + " inside the bar")
                verify(label.x >= barRect.x + i * share
                       && label.x + label.width <= barRect.x + (i + 1) * share,
                       "label " + i + " inside its button")
            }
            for (var j = 2; j >= 0; --j) {
                var target = windowRect(bar.itemAt(j))
                mouseClick(root, target.x + target.width / 2, target.y + target.height * 7 / 8)
                compare(bar.currentIndex, j, "click on the lower quarter of button " + j)
            }
        }

        function test_paper() {
            var paper = createTemporaryObject(cardComponent, root).card.paper
            compare(String(paper.background.color), "#ffffff")
            compare(paper.shadow.glowRadius, Theme.dp(3))
            paper.elevated = true
            tryCompare(paper.shadow, "glowRadius", Theme.dp(8))
            compare(paper.shadow.cornerRadius, Theme.dp(8) + paper.radius / 2)
        }

        // The paper's glow follows the card's size and is mapped one glow offset below it.
        function test_paperGlowFollowsTheCard() {
            var card = createTemporaryObject(cardComponent, root).card
            var glow = card.paper.shadow
            verify(glow.visible)
            compare(glow.width, card.width)
            compare(glow.height, card.height)
            var at = glow.mapToItem(card, 0, 0)
            compare(at.x, 0)
            compare(at.y, Theme.dp(1))
        }

        function test_cardHugeSize_data() {
            return [
                { tag: "height +Infinity", property: "height", value: Infinity, drawn: false },
                { tag: "width +Infinity", property: "width", value: Infinity, drawn: false },
                { tag: "height 1e30", property: "height", value: 1e30, drawn: true },
                { tag: "height 2^31", property: "height", value: 2147483648, drawn: true }
            ]
        }

        // The glow of a card's paper is drawn by a shader sized after it: an endless size stalled
        // the OpenGL scene graph. A huge card casts a glow up to the bound, an endless one none,
        // with one warning; the card keeps its size and the glow comes back with a finite one.
        function test_cardHugeSize(data) {
            var card = createTemporaryObject(cardComponent, root).card
            var glow = card.paper.shadow
            ignoreWarning(/AppPaper: a shadow of .* is (drawn up to 4096 pixels on each side|not drawn)/)
            card[data.property] = data.value
            waitForRendering(card)
            compare(card[data.property], data.value)
            compare(card.paper[data.property], data.value)
            compare(glow.visible, data.drawn)
            verify(isFinite(glow.width) && glow.width <= 4096)
            verify(isFinite(glow.height) && glow.height <= 4096)
            card[data.property] = 3 * data.value // no second warning
            waitForRendering(card)
            card.width = 200
            card.height = 120
            waitForRendering(card)
            verify(glow.visible)
            compare(glow.width, 200)
            compare(glow.height, 120)
        }

        function test_cardLayout() {
            var card = createTemporaryObject(cardComponent, root).card
            var header = findChild(card, "header")
            var content = findChild(card, "content")
            var actions = findChild(card, "actions")
            compare(card.height, 30 + 50 + 20 + 10)
            compare(header.width, 190)
            compare(header.mapToItem(card, 0, 0).y, 5)
            compare(content.mapToItem(card, 0, 0).y, 35)
            compare(actions.mapToItem(card, 0, 0).y, 85)
            // A media part goes between header and content.
            card.media = mediaComponent.createObject(card)
            tryCompare(card, "height", 30 + 40 + 50 + 20 + 10)
            compare(content.mapToItem(card, 0, 0).y, 75)
        }

        Component {
            id: mediaComponent
            Rectangle { width: parent ? parent.width : 0; height: 40 }
        }

        // A card dragged farther than 100 dp goes off that way; less snaps back.
        function test_cardSwipe_data() {
            return [
                { tag: "120 dp right", distance: 120, direction: "right" },
                { tag: "120 dp left", distance: -120, direction: "left" },
                { tag: "80 dp right", distance: 80, direction: "" },
                { tag: "80 dp left", distance: -80, direction: "" }
            ]
        }

        function test_cardSwipe(data) {
            var card = createTemporaryObject(cardComponent, root).card
            var area = card.cardSwipeArea
            area.swipeOutDistance = 400
            spy.signalName = "swipedOut"
            spy.target = area
            secondSpy.signalName = "swipeOutCompleted"
            secondSpy.target = area
            var x = 100
            var y = 60
            mousePress(card, x, y)
            // The first step passes the drag threshold; the card follows the finger from there.
            x += data.distance > 0 ? 12 : -12
            mouseMove(card, x, y, -1, Qt.LeftButton)
            var target = 100 + Theme.dp(data.distance)
            mouseMove(card, target, y, -1, Qt.LeftButton)
            compare(card.x, 20 + Theme.dp(data.distance))
            compare(card.rotation, Theme.dp(data.distance) * 0.1)
            verify(card.paper.elevated)
            mouseRelease(card, target, y)
            if (data.direction === "") {
                compare(spy.count, 0)
                tryCompare(card, "x", 20)
                compare(card.y, 20)
                compare(card.rotation, 0)
                tryCompare(card.paper, "elevated", false)
                return
            }
            compare(spy.count, 1)
            compare(spy.signalArguments[0][0], data.direction)
            tryCompare(secondSpy, "count", 1)
            compare(secondSpy.signalArguments[0][0], data.direction)
            compare(card.x, data.direction === "right" ? 420 : -380)
        }

        function test_cardSwipeOutDirection() {
            var card = createTemporaryObject(cardComponent, root).card
            ignoreWarning("Invalid swipeOut direction, ignoring swipeOut")
            spy.signalName = "swipedOut"
            spy.target = card.cardSwipeArea
            card.cardSwipeArea.swipeOut("up")
            compare(spy.count, 0)
            compare(card.x, 20)
        }

        function test_cardSwipeDisabled() {
            var card = createTemporaryObject(cardComponent, root, {}).card
            card.swipeEnabled = false
            mousePress(card, 100, 60)
            mouseMove(card, 110, 60, -1, Qt.LeftButton)
            mouseMove(card, 250, 60, -1, Qt.LeftButton)
            mouseRelease(card, 250, 60)
            compare(card.x, 20)
        }

        // Each row: the control's start, one call, and what follows.
        function test_pageControl_data() {
            return [
                { tag: "next", pages: 3, current: 1, call: "nextPage", current2: 2, selected: [2] },
                { tag: "next at the end", pages: 3, current: 2, call: "nextPage", current2: 2, selected: [] },
                { tag: "next at the end, looping", pages: 3, current: 2, loop: true, call: "nextPage",
                  current2: 0, selected: [0] },
                { tag: "previous at the start", pages: 3, current: 0, call: "previousPage", current2: 0,
                  selected: [] },
                { tag: "previous at the start, looping", pages: 3, current: 0, loop: true,
                  call: "previousPage", current2: 2, selected: [2] },
                { tag: "set page", pages: 3, current: 0, call: "setPage", arg: 2, current2: 2, selected: [2] },
                { tag: "set current page", pages: 3, current: 2, call: "setPage", arg: 2, current2: 2,
                  selected: [] },
                { tag: "set page out of range", pages: 3, current: 0, call: "setPage", arg: 3, current2: 0,
                  selected: [] },
                { tag: "add at the end", pages: 3, current: 1, call: "addPage", pages2: 4, current2: 1,
                  selected: [] },
                { tag: "add before the current", pages: 3, current: 1, call: "addPage", arg: 1, pages2: 4,
                  current2: 2, selected: [2] },
                { tag: "add out of range", pages: 3, current: 1, call: "addPage", arg: 5, pages2: 3,
                  current2: 1, selected: [] },
                { tag: "remove the first", pages: 3, current: 2, call: "removePage", arg: 0, pages2: 2,
                  current2: 1, selected: [1] },
                { tag: "remove the last", pages: 3, current: 2, call: "removePage", pages2: 2,
                  current2: 1, selected: [1] },
                { tag: "remove after the current", pages: 3, current: 0, call: "removePage", arg: 2,
                  pages2: 2, current2: 0, selected: [] },
                { tag: "remove out of range", pages: 3, current: 0, call: "removePage", arg: 3,
                  pages2: 3, current2: 0, selected: [] }
            ]
        }

        function test_pageControl(data) {
            var control = createTemporaryObject(pageControlComponent, root).control
            control.pages = data.pages
            control.currentPage = data.current
            control.loopPages = !!data.loop
            var selected = []
            control.pageSelected.connect(function (index) { selected.push(index) })
            if (data.arg === undefined)
                control[data.call]()
            else
                control[data.call](data.arg)
            compare(control.currentPage, data.current2)
            compare(control.pages, data.pages2 === undefined ? data.pages : data.pages2)
            compare(selected, data.selected)
            compare(control.getIndicatorItem(control.pages - 1) !== null, true)
        }

        function test_pageControlLook() {
            var holder = createTemporaryObject(pageControlComponent, root)
            var control = holder.control
            compare(control.width, 300)
            compare(control.height, Theme.dp(7) + Theme.dp(8))
            control.pages = 3
            control.pageIcons = { 1: IconType.star }
            var dot = control.getIndicatorItem(0)
            compare(dot.width, Theme.dp(7))
            compare(dot.tint, Theme.tintColor)
            compare(control.getIndicatorItem(2).tint, Theme.tintLightColor)
            compare(control.getIndicatorItem(1).width, 1.2 * Theme.dp(7))
            compare(control.getIndicatorItem(1).pageIcon, IconType.star)
            // The icons move with the pages.
            control.addPage(0)
            compare(control.getIndicatorItem(2).pageIcon, IconType.star)
            compare(control.getIndicatorItem(1).pageIcon, "")
            control.removePage(2)
            compare(control.getIndicatorItem(2).pageIcon, "")
            compare(control.pages, 3)
            control.pages = 1
            verify(control.visible)
            control.hidesForSinglePage = true
            verify(!control.visible)
        }

        function test_pageCountClampsCurrentPage_data() {
            return [
                { tag: "fewer pages", pages: 2, current: 1 },
                { tag: "one page", pages: 1, current: 0 },
                { tag: "no page", pages: 0, current: -1 },
                { tag: "more pages", pages: 5, current: 2 },
                { tag: "declared beyond the pages", declared: true, pages: 2, current: 1 }
            ]
        }

        // The current page follows the page count down; the active indicator is then the one
        // drawn for it, and a page added to an empty control becomes current.
        function test_pageCountClampsCurrentPage(data) {
            var control
            if (data.declared) {
                control = createTemporaryObject(pageControlComponent, root,
                                                { initialPages: 2, initialPage: 4 }).control
            } else {
                control = createTemporaryObject(pageControlComponent, root).control
                control.pages = 3
                control.currentPage = 2
                control.pages = data.pages
            }
            compare(control.currentPage, data.current)
            tryVerify(function () {
                return data.pages < 2 || control.getIndicatorItem(data.pages - 1).x > 0
            })
            var active = []
            for (var i = 0; i < data.pages; ++i) {
                var dot = control.getIndicatorItem(i)
                if (Qt.colorEqual(dot.tint, control.activeTintColor))
                    active.push(dot.mapToItem(null, dot.width / 2, 0).x)
            }
            compare(active.length, data.current >= 0 ? 1 : 0)
            if (data.current >= 0) {
                // Counted from the left: the indicators are spaced by size and spacing.
                var first = control.getIndicatorItem(0).mapToItem(null, Theme.dp(7) / 2, 0).x
                fuzzyCompare(active[0], first + data.current * (Theme.dp(7) + Theme.dp(7)), 0.5)
            }
            if (data.pages === 0) {
                var selected = []
                control.pageSelected.connect(function (index) { selected.push(index) })
                control.addPage()
                compare(control.currentPage, 0)
                compare(selected, [0])
                var only = control.getIndicatorItem(0)
                tryVerify(function () {
                    return Math.abs(only.mapToItem(null, only.width / 2, 0).x
                                    - control.mapToItem(null, control.width / 2, 0).x) <= 1
                }, 20000, "the one indicator is centred")
                verify(Qt.colorEqual(only.tint, control.activeTintColor))
            }
        }

        function test_pageControlTaps() {
            var control = createTemporaryObject(pageControlComponent, root).control
            control.pages = 5
            control.currentPage = 2
            // The row places its indicators when the window draws.
            tryVerify(function () { return control.getIndicatorItem(4).x > 0 })
            mouseClick(control, control.width - 10, control.height / 2)
            compare(control.currentPage, 3)
            mouseClick(control, 10, control.height / 2)
            compare(control.currentPage, 2)
            // A tap on the first indicator steps back one page, unless indicators are clickable.
            var first = control.getIndicatorItem(0)
            mouseClick(first)
            compare(control.currentPage, 1)
            control.clickableIndicator = true
            mouseClick(control.getIndicatorItem(4))
            compare(control.currentPage, 4)
        }
    }
}
