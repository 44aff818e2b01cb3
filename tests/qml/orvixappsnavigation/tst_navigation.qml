import QtQuick 2.12
import QtTest 1.12
import Zento 3.0

// Sections of an app reached through tabs or a drawer: the choice by platform and orientation,
// clicks on tabs and drawer rows with their veto, the item order, and the back button.
Item {
    id: root
    width: 600
    height: 500

    TestCase {
        id: testCase
        name: "Navigation"
        when: windowShown

        // Three sections, each a stack whose root page is titled after the section.
        Component {
            id: navigationComponent
            Navigation {
                id: navigation
                property bool veto: false
                property int willChangeCount: 0
                NavigationItem {
                    title: "One"
                    icon: IconType.home
                    onWillChange: {
                        navigation.willChangeCount++
                        if (navigation.veto)
                            event.accepted = false
                    }
                    NavigationStack { Page { title: "One root" } }
                }
                NavigationItem {
                    title: "Two"
                    icon: IconType.star
                    NavigationStack { Page { title: "Two root" } }
                }
                NavigationItem {
                    title: "Three"
                    icon: IconType.gear
                    NavigationStack { Page { title: "Three root" } }
                }
            }
        }

        Component {
            id: extraItemComponent
            NavigationItem {
                title: "Extra"
                NavigationStack { Page { title: "Extra root" } }
            }
        }

        Component {
            id: pageComponent
            Page {}
        }

        Component {
            id: flickableNavigationComponent
            Navigation {
                NavigationItem {
                    title: "Scroll"
                    AppFlickable {}
                }
            }
        }

        Component {
            id: tabControlComponent
            TabControl {
                anchors.fill: parent
                NavigationItem { title: "Left"; Rectangle { objectName: "leftContent" } }
                NavigationItem { title: "Right"; Rectangle { objectName: "rightContent" } }
            }
        }

        Component {
            id: dialogComponent
            Dialog { onCanceled: close() }
        }

        // Stands in for the app window: orientation, back button and scaling.
        Component {
            id: fakeAppComponent
            QtObject {
                property bool landscape: false
                property bool portrait: !landscape
                property bool modalVisible: false
                signal backButtonPressedGlobally(var event)
                function dp(value) { return value }
                function sp(value) { return value }
            }
        }

        property var fakeApp: null

        function init() {
            Theme.stackViewTransitionDuration = 50
            fakeApp = createTemporaryObject(fakeAppComponent, testCase)
            Theme.app = fakeApp
        }

        function cleanup() {
            Theme.app = null
            Theme.reset()
        }

        function createNavigation(platform, landscape) {
            Theme.platform = platform
            fakeApp.landscape = !!landscape
            var navigation = createTemporaryObject(navigationComponent, root)
            tryCompare(navigation, "countVisible", 3)
            tryVerify(function () { return navigation.currentNavigationItem
                                           && navigation.currentNavigationItem.navigationStack })
            wait(20)
            return navigation
        }

        function clickTab(navigation, index) {
            var bar = navigation.tabs.tabBar
            mouseClick(bar, (index + 0.5) * bar.width / navigation.countVisible, bar.height / 2)
        }

        function drawerRows(navigation) {
            var kids = navigation.drawerListView.contentItem.children
            var rows = []
            for (var i = 0; i < kids.length; i++) {
                if (kids[i].objectName === "_NavigationDrawerRow")
                    rows.push(kids[i])
            }
            rows.sort(function (a, b) { return a.y - b.y })
            return rows
        }

        function rowTexts(navigation) {
            return drawerRows(navigation).map(function (row) { return row.navItem.title })
        }

        function tabTitles(navigation) {
            var titles = []
            for (var i = 0; i < navigation.countVisible; i++)
                titles.push(navigation.tabs.getTab(i).title)
            return titles
        }

        function currentRootTitle(navigation) {
            var stack = navigation.currentNavigationItem.navigationStack
            return stack.getPage(0).title
        }

        function openDrawerWithButton(navigation) {
            // The button is placed in the bar when the window is next polished.
            waitForRendering(navigation)
            mouseClick(navigation.navDrawerButton)
            tryCompare(navigation.drawer, "x", 0)
            verify(navigation.drawer.isOpen)
        }

        function test_modeByPlatform_data() {
            return [
                { tag: "iOS portrait", platform: "ios", landscape: false, tabs: true, drawer: false, inline: false },
                { tag: "iOS landscape", platform: "ios", landscape: true, tabs: true, drawer: false, inline: false },
                { tag: "Android portrait", platform: "android", landscape: false, tabs: false, drawer: true,
                  inline: false },
                { tag: "Android landscape", platform: "android", landscape: true, tabs: false, drawer: true,
                  inline: false },
                { tag: "desktop portrait", platform: "linux", landscape: false, tabs: false, drawer: true,
                  inline: false },
                { tag: "desktop landscape", platform: "windows", landscape: true, tabs: false, drawer: true,
                  inline: true }
            ]
        }

        function test_modeByPlatform(data) {
            var navigation = createNavigation(data.platform, data.landscape)
            compare(navigation.tabsVisible, data.tabs)
            compare(navigation.drawerVisible, data.drawer)
            compare(navigation.drawerInline, data.inline)
            compare(navigation.drawerFixed, data.inline)
            compare(navigation.tabs.tabBar.visible, data.tabs)
            compare(navigation.drawer.visible, data.drawer)
            compare(navigation.drawer.isOpen, data.inline)
            var stack = navigation.currentNavigationItem.navigationStack
            // The shared drawer button sits in the current section's bar only with a drawer.
            compare(stack.defaultLeftBarItem === navigation.navDrawerButton, data.drawer)
            if (data.drawer)
                compare(rowTexts(navigation), ["One", "Two", "Three"])
            if (data.inline) {
                // Beside the content, always open: the content starts at its right edge.
                tryCompare(navigation.drawer, "x", 0)
                compare(navigation.tabs.x, navigation.drawer.width)
                mouseClick(root, 500, 300)
                verify(navigation.drawer.isOpen)
            }
            // The section changes through what the platform shows.
            if (data.tabs) {
                clickTab(navigation, 2)
            } else {
                if (!data.inline)
                    openDrawerWithButton(navigation)
                mouseClick(drawerRows(navigation)[2])
                compare(navigation.drawer.isOpen, data.inline)
            }
            compare(navigation.currentIndex, 2)
            compare(navigation.currentNavigationItem.title, "Three")
            tryCompare(navigation.currentNavigationItem, "page", navigation.currentNavigationItem.navigationStack.currentPage)
            compare(currentRootTitle(navigation), "Three root")
            if (data.drawer)
                tryVerify(function () {
                    return navigation.currentNavigationItem.navigationStack.defaultLeftBarItem
                            === navigation.navDrawerButton
                })
        }

        // Switching the theme moves the sections from the drawer to a bottom tab bar.
        function test_themeSwitch() {
            var navigation = createNavigation("android", false)
            var stack = navigation.currentNavigationItem.navigationStack
            verify(stack.defaultLeftBarItem === navigation.navDrawerButton)
            Theme.platform = "ios"
            verify(navigation.tabs.tabBar.visible)
            verify(!navigation.drawer.visible)
            tryCompare(stack, "defaultLeftBarItem", null)
            verify(navigation.tabs.tabBar.y > root.height / 2)
        }

        function test_reclickPopsToRoot() {
            var navigation = createNavigation("ios", false)
            var stack = navigation.currentNavigationItem.navigationStack
            stack.push(pageComponent, { title: "A" })
            tryCompare(stack, "transitioning", false)
            stack.push(pageComponent, { title: "B" })
            tryCompare(stack, "transitioning", false)
            compare(stack.depth, 3)
            clickTab(navigation, 0)
            tryCompare(stack, "depth", 1)
            compare(stack.currentPage.title, "One root")
            compare(navigation.currentIndex, 0)
            compare(navigation.willChangeCount, 0)
        }

        Component {
            id: listNavigationComponent
            Navigation {
                NavigationItem {
                    title: "Plain list"
                    AppListView { model: 100; delegate: SimpleRow { text: "Row " + index } }
                }
                NavigationItem {
                    title: "List page"
                    NavigationStack { ListPage { title: "Rows"; model: 100 } }
                }
            }
        }

        // With nothing to pop, clicking the current tab again scrolls its list back to the start.
        function test_reclickScrollsListToStart_data() {
            return [ { tag: "list in the item", tab: 0 }, { tag: "list page in a stack", tab: 1 } ]
        }

        function test_reclickScrollsListToStart(data) {
            Theme.platform = "ios"
            var navigation = createTemporaryObject(listNavigationComponent, root)
            tryCompare(navigation, "countVisible", 2)
            clickTab(navigation, data.tab)
            var item = navigation.currentNavigationItem
            tryVerify(function () { return !!item.listView })
            var list = item.listView
            tryVerify(function () { return list.contentHeight > list.height })
            list.contentY = list.originY + 500
            clickTab(navigation, data.tab)
            compare(list.contentY, list.originY)
            compare(navigation.currentIndex, data.tab)
        }

        function test_veto_data() {
            return [
                { tag: "tab", platform: "ios", veto: true, index: 0 },
                { tag: "tab without veto", platform: "ios", veto: false, index: 1 },
                { tag: "drawer row", platform: "android", veto: true, index: 0 },
                { tag: "drawer row without veto", platform: "android", veto: false, index: 1 }
            ]
        }

        function test_veto(data) {
            var navigation = createNavigation(data.platform, false)
            navigation.veto = data.veto
            var selectedSpy = createTemporaryObject(signalSpyComponent, testCase,
                                                    { target: navigation.getNavigationItem(1), signalName: "selected" })
            if (data.platform === "ios") {
                clickTab(navigation, 1)
            } else {
                openDrawerWithButton(navigation)
                mouseClick(drawerRows(navigation)[1])
            }
            compare(navigation.willChangeCount, 1)
            compare(navigation.currentIndex, data.index)
            compare(selectedSpy.count, data.veto ? 0 : 1)
            compare(navigation.currentNavigationItem.title, data.veto ? "One" : "Two")
        }

        Component {
            id: signalSpyComponent
            SignalSpy {}
        }

        function test_showItem() {
            var navigation = createNavigation("android", false)
            var second = navigation.getNavigationItem(1)
            second.showItem = false
            tryCompare(navigation, "countVisible", 2)
            compare(tabTitles(navigation), ["One", "Three"])
            tryVerify(function () { return rowTexts(navigation).join() === "One,Three" })
            second.showItem = true
            tryCompare(navigation, "countVisible", 3)
            compare(tabTitles(navigation), ["One", "Two", "Three"])
            tryVerify(function () { return rowTexts(navigation).join() === "One,Two,Three" })
        }

        function test_addAndInsert() {
            var navigation = createNavigation("ios", false)
            var added = navigation.addNavigationItem(extraItemComponent)
            tryCompare(navigation, "countVisible", 4)
            compare(navigation.count, 4)
            verify(navigation.getNavigationItem(3) === added)
            var inserted = navigation.insertNavigationItem(1, extraItemComponent)
            inserted.title = "Inserted"
            tryCompare(navigation, "countVisible", 5)
            verify(navigation.getNavigationItem(1) === inserted)
            compare(tabTitles(navigation), ["One", "Inserted", "Two", "Three", "Extra"])
            // The tabs' items stand in the tab control's content in that order too, as in a
            // navigation loaded with its items in that order.
            var content = navigation.tabs.__contentArea.children
            var placed = []
            for (var i = 0; i < content.length; i++) {
                if (content[i].__isNavigationItem)
                    placed.push(content[i].__userItem.title)
            }
            compare(placed, ["One", "Inserted", "Two", "Three", "Extra"])
            clickTab(navigation, 1)
            compare(navigation.currentNavigationItem, inserted)
            tryCompare(inserted, "navigationStack", inserted.navigationStack)
            tryVerify(function () { return !!inserted.navigationStack })
            compare(currentRootTitle(navigation), "Extra root")
        }

        function test_moveAndRemove_data() {
            return [
                { tag: "first moved last, then first removed", from: 0, to: 2, remove: 0,
                  moved: ["Two", "Three", "One"], left: ["Three", "One"] },
                { tag: "last moved first, then first removed", from: 2, to: 0, remove: 0,
                  moved: ["Three", "One", "Two"], left: ["One", "Two"] },
                { tag: "middle moved first, then last removed", from: 1, to: 0, remove: 2,
                  moved: ["Two", "One", "Three"], left: ["Two", "One"] },
                { tag: "equal positions ignored", from: 1, to: 1, remove: 1,
                  moved: ["One", "Two", "Three"], left: ["One", "Three"] }
            ]
        }

        function test_moveAndRemove(data) {
            var navigation = createNavigation("ios", false)
            navigation.moveNavigationItem(data.from, data.to)
            navigation.moveNavigationItem(-1, 1)
            navigation.moveNavigationItem(0, 3)
            wait(0)
            compare(tabTitles(navigation), data.moved)
            for (var i = 0; i < 3; i++)
                compare(navigation.getNavigationItem(i).title, data.moved[i])
            navigation.removeNavigationItem(data.remove)
            navigation.removeNavigationItem(-1)
            tryCompare(navigation, "countVisible", 2)
            compare(navigation.count, 2)
            compare(tabTitles(navigation), data.left)
            // Every remaining section is reachable by its position, through a real tab click.
            for (var p = 0; p < 2; p++) {
                var item = navigation.getNavigationItem(p)
                verify(item)
                compare(item.title, data.left[p])
                clickTab(navigation, p)
                compare(navigation.currentNavigationItem, item)
                tryVerify(function () { return !!navigation.currentNavigationItem.navigationStack })
                compare(currentRootTitle(navigation), data.left[p] + " root")
            }
        }

        function test_backButton_data() {
            return [
                { tag: "first tab", tab: 0, push: false, accepted: false, index: 0, depth: 1 },
                { tag: "other tab at its root", tab: 2, push: false, accepted: true, index: 0, depth: 1 },
                { tag: "other tab with a page to pop", tab: 2, push: true, accepted: true, index: 2, depth: 1 },
                { tag: "other tab under a modal", tab: 2, push: false, modal: true, accepted: false, index: 2,
                  depth: 1 },
                // The dialog takes the key; the tab stays.
                { tag: "other tab under a dialog", tab: 2, push: false, dialog: true, accepted: true, index: 2,
                  depth: 1 }
            ]
        }

        function test_backButton(data) {
            var navigation = createNavigation("ios", false)
            clickTab(navigation, data.tab)
            compare(navigation.currentIndex, data.tab)
            tryVerify(function () { return !!navigation.currentNavigationItem.navigationStack })
            var stack = navigation.currentNavigationItem.navigationStack
            if (data.push) {
                stack.push(pageComponent, { title: "Pushed" })
                tryCompare(stack, "transitioning", false)
            }
            fakeApp.modalVisible = !!data.modal
            var dialog = data.dialog ? createTemporaryObject(dialogComponent, root) : null
            if (dialog)
                verify(dialog.open())
            var event = { accepted: false }
            fakeApp.backButtonPressedGlobally(event)
            compare(event.accepted, data.accepted)
            compare(navigation.currentIndex, data.index)
            tryCompare(stack, "transitioning", false)
            compare(stack.depth, data.depth)
            // Its Cancel closed the dialog.
            if (dialog)
                verify(!dialog.isOpen)
        }

        // An open drawer takes the back button first; then the first tab.
        function test_backClosesDrawerFirst() {
            var navigation = createNavigation("android", false)
            openDrawerWithButton(navigation)
            mouseClick(drawerRows(navigation)[2])
            compare(navigation.currentIndex, 2)
            tryCompare(navigation.drawer, "x", -navigation.drawer.width)
            openDrawerWithButton(navigation)
            var event = { accepted: false }
            fakeApp.backButtonPressedGlobally(event)
            verify(event.accepted)
            verify(!navigation.drawer.isOpen)
            compare(navigation.currentIndex, 2)
            event = { accepted: false }
            fakeApp.backButtonPressedGlobally(event)
            verify(event.accepted)
            compare(navigation.currentIndex, 0)
        }

        // An item destroyed from outside (as by a reload) leaves tabs, rows and order.
        function test_itemDestroyedOutside_data() {
            return [
                { tag: "after a move", removeFirst: -1, destroy: 1, left: ["Three", "Two"] },
                { tag: "after a move and a removal", removeFirst: 1, destroy: 1, left: ["Three"] },
                { tag: "the first after a move and a removal", removeFirst: 2, destroy: 0, left: ["One"] }
            ]
        }

        function test_itemDestroyedOutside(data) {
            var navigation = createNavigation("android", false)
            navigation.moveNavigationItem(2, 0)
            if (data.removeFirst >= 0)
                navigation.removeNavigationItem(data.removeFirst)
            wait(0)
            navigation.getNavigationItem(data.destroy).destroy()
            tryCompare(navigation, "count", data.left.length)
            tryCompare(navigation, "countVisible", data.left.length)
            compare(tabTitles(navigation), data.left)
            for (var i = 0; i < data.left.length; i++)
                compare(navigation.getNavigationItem(i).title, data.left[i])
            tryVerify(function () { return rowTexts(navigation).join() === data.left.join() })
        }

        function test_tabBarHidden() {
            var navigation = createNavigation("ios", false)
            var page = navigation.currentNavigationItem.page
            verify(navigation.tabs.tabBar.visible)
            page.tabBarHidden = true
            verify(!navigation.tabs.tabBar.visible)
            compare(page.height + page.y, root.height)
            page.tabBarHidden = false
            verify(navigation.tabs.tabBar.visible)
        }

        // A top tab bar sits under the stack's bar: the stack moves up over it, its page below.
        function test_topTabBar() {
            Theme.platform = "ios"
            var navigation = createTemporaryObject(navigationComponent, root, { tabPosition: Qt.TopEdge })
            tryCompare(navigation, "countVisible", 3)
            tryVerify(function () { return navigation.currentNavigationItem
                                           && navigation.currentNavigationItem.page })
            var stack = navigation.currentNavigationItem.navigationStack
            var bar = navigation.tabs.tabBar
            var barHeight = Theme.navigationTabBar.height
            compare(bar.height, barHeight)
            compare(bar.y, navigation.statusBarOffset + Theme.navigationBar.height)
            tryCompare(stack, "tabNavigationOffset", -(barHeight + bar.y))
            compare(stack.mapToItem(root, 0, 0).y, 0)
            var page = stack.currentPage
            compare(page.tabNavigationOffset, barHeight)
            compare(page.mapToItem(root, 0, 0).y, bar.y + bar.height)
            clickTab(navigation, 1)
            compare(navigation.currentIndex, 1)
        }

        Component {
            id: nestedComponent
            NavigationStack {
                Page {
                    title: "Outer"
                    Navigation {
                        NavigationItem { title: "A"; Page { title: "Inner A" } }
                        NavigationItem { title: "B"; Page { title: "Inner B" } }
                    }
                }
            }
        }

        // Inside a page of a stack that shows its bar, the drawer button joins that bar.
        function test_insideParentStack() {
            Theme.platform = "android"
            var outer = createTemporaryObject(nestedComponent, root)
            tryCompare(outer, "depth", 1)
            var navigation = findByName(outer.currentPage, "_Navigation")
            verify(navigation)
            verify(navigation.parentNavStack === outer)
            tryVerify(function () { return navigation.tabs.currentTab === navigation.tabs.getTab(0) })
            compare(navigation.statusBarOffset, 0)
            verify(outer.currentPage.hasTabs)
            tryCompare(outer, "defaultLeftBarItem", navigation.navDrawerButton)
            openDrawerWithButton(navigation)
            tryVerify(function () { return drawerRows(navigation).length === 2 })
            mouseClick(drawerRows(navigation)[1])
            compare(navigation.currentNavigationItem.title, "B")
            tryCompare(navigation.currentNavigationItem, "page", navigation.tabs.currentTab.item)
            compare(navigation.currentNavigationItem.page.title, "Inner B")
            compare(outer.defaultLeftBarItem, navigation.navDrawerButton)
        }

        function findByName(item, name) {
            if (item.objectName === name)
                return item
            for (var i = 0; i < item.children.length; i++) {
                var found = findByName(item.children[i], name)
                if (found)
                    return found
            }
            return null
        }

        function test_inlineMinify() {
            Theme.platform = "osx"
            fakeApp.landscape = true
            var navigation = createTemporaryObject(navigationComponent, root, { drawerMinifyEnabled: true })
            tryCompare(navigation, "countVisible", 3)
            tryVerify(function () { return navigation.navDrawerButton.visible && navigation.navDrawerButton.width > 0 })
            verify(navigation.drawer.isOpen)
            tryCompare(navigation.drawer, "width", 50)
            mouseClick(navigation.navDrawerButton)
            tryCompare(navigation.drawer, "width", 240)
            verify(navigation.drawer.isOpen)
            tryCompare(navigation.tabs, "x", 240)
            mouseClick(navigation.navDrawerButton)
            tryCompare(navigation.drawer, "width", 50)
            verify(navigation.drawer.isOpen)
        }

        function test_flickableBottomMargin_data() {
            return [ { tag: "bottom tabs", platform: "ios", margin: 0 },
                     { tag: "drawer", platform: "android", margin: -1 } ]
        }

        function test_flickableBottomMargin(data) {
            Theme.platform = data.platform
            var navigation = createTemporaryObject(flickableNavigationComponent, root)
            tryVerify(function () { return navigation.currentNavigationItem && navigation.currentNavigationItem.__tab.item })
            var flickable = navigation.currentNavigationItem.__tab.item
            verify(flickable.__navigation === navigation)
            var inset = typeof nativeUtils !== "undefined" && nativeUtils ? nativeUtils.safeAreaInsets.bottom : 0
            compare(flickable.bottomMargin, data.margin < 0 ? inset : data.margin)
            // The content stops above the bottom tab bar.
            if (data.platform === "ios")
                compare(flickable.mapToItem(root, 0, flickable.height).y, navigation.tabs.tabBar.y)
        }

        function test_tabControlAlone() {
            Theme.platform = "ios"
            var control = createTemporaryObject(tabControlComponent, root)
            compare(control.count, 2)
            compare(control.currentTab, null)
            tryVerify(function () { return control.currentTab === control.getTab(0) })
            compare(control.tabPosition, Qt.BottomEdge)
            var bar = control.tabBar
            mouseClick(bar, bar.width * 0.75, bar.height / 2)
            compare(control.currentIndex, 1)
            verify(control.getTab(1).visible)
            verify(!control.getTab(0).visible)
            compare(control.getTab(1).item.objectName, "rightContent")
            control.moveTab(1, 0)
            compare(control.currentIndex, 0)
            compare(control.getTab(0).title, "Right")
            control.removeTab(0)
            compare(control.count, 1)
            compare(control.currentTab.title, "Left")
            verify(control.currentTab.visible)
        }
    }
}
