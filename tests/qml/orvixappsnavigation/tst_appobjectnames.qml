import QtQuick 2.12
import QtTest 1.12
import Zento 3.0

// An app may give the library's pages, stacks, navigations, tabs, lists and bar items object
// names of its own (for its tests or logs): each behaves as without one.
Item {
    id: root
    width: 400
    height: 600

    TestCase {
        id: testCase
        name: "AppObjectNames"
        when: windowShown

        // Stands in for the app window.
        Component {
            id: fakeAppComponent
            QtObject {
                property bool landscape: false
                property bool portrait: true
                property bool modalVisible: false
                signal backButtonPressedGlobally(var event)
                function dp(value) { return value }
                function sp(value) { return value }
            }
        }

        SignalSpy { id: swipeSpy; signalName: "swipeGestureStarting" }

        function init() {
            Theme.stackViewTransitionDuration = 50
            Theme.app = createTemporaryObject(fakeAppComponent, testCase)
        }

        function cleanup() {
            swipeSpy.clear()
            swipeSpy.target = null
            Theme.app = null
            Theme.reset()
        }

        // The app of the issue: a navigation of two sections, each a stack with one page.
        readonly property string navigationApp: '
            Navigation { %Navigation%
                NavigationItem { title: "Home"; icon: IconType.home
                    NavigationStack { %NavigationStack%
                        Page { %Page% title: "Home"
                            AppText { objectName: "hello"; anchors.centerIn: parent; text: "hello" }
                        }
                    }
                }
                NavigationItem { title: "More"; icon: IconType.gear
                    NavigationStack { Page { title: "More" } }
                }
            }'

        // A page whose bar holds a row of items and the page\'s own title.
        readonly property string barApp: '
            NavigationStack {
                Page { %DefaultTitleItem% title: "Home"
                    rightBarItem: NavigationBarRow { %NavigationBarRow%
                        IconButtonBarItem { %NavigationBarItem% icon: IconType.heart; title: "Like" }
                        IconButtonBarItem { icon: IconType.star; title: "Star" }
                    }
                }
            }'

        // Pages that hold tabs: their stack draws no shadow under its bar.
        readonly property string tabsApp: '
            Item {
                anchors.fill: parent
                property alias tabControlStack: tabControlStack
                property alias tabBarStack: tabBarStack
                property alias navigationStack: navigationStack
                NavigationStack { id: tabControlStack; width: 100
                    Page { TabControl { %TabControl% NavigationItem { title: "A"; Item {} } } }
                }
                NavigationStack { id: tabBarStack; width: 100
                    Page { AppTabBar { %AppTabBar% AppTabButton { text: "A" } } }
                }
                NavigationStack { id: navigationStack; width: 100
                    Page {
                        Navigation { %Navigation%
                            NavigationItem { title: "A"; icon: IconType.home; Page { title: "Inner" } }
                        }
                    }
                }
            }'

        // A list as a section of its own, with rows that swipe.
        readonly property string listApp: '
            Navigation {
                NavigationItem { title: "List"; icon: IconType.list
                    AppListView { %AppListView%
                        model: 3
                        delegate: SwipeOptionsContainer {
                            objectName: "swipeRow" + index
                            width: parent ? parent.width : 0
                            height: 40
                            rightOption: SwipeButton { text: "Delete"; height: 40 }
                            SimpleRow { text: "Row " + index }
                        }
                    }
                }
            }'

        function create(template, named, platform) {
            Theme.platform = platform
            var text = template.replace(/%(\w+)%/g, function (match, type) {
                if (named !== "all" && named !== type)
                    return ""
                // The default title item is made by the page: the app can only rename it.
                if (type === "DefaultTitleItem")
                    return "Component.onCompleted: titleItem.objectName = \"appTitleItem\";"
                return "objectName: \"app" + type + "\";"
            })
            var object = Qt.createQmlObject("import QtQuick 2.12; import Zento 3.0\n" + text, root,
                                            "app" + named + ".qml")
            verify(object, text)
            return object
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

        function position(item) {
            var point = item.mapToItem(root, 0, 0)
            return [Math.round(point.x), Math.round(point.y), Math.round(item.width),
                    Math.round(item.height)]
        }

        // What a user sees of the issue's app, and how its parts refer to each other.
        function measureNavigation(navigation) {
            tryVerify(function () { return navigation.currentNavigationItem
                                           && navigation.currentNavigationItem.navigationStack })
            var item = navigation.currentNavigationItem
            var stack = item.navigationStack
            tryCompare(stack, "depth", 1)
            waitForRendering(navigation)
            var page = stack.currentPage
            var hello = findByName(navigation, "hello")
            var button = navigation.navDrawerButton
            return {
                depth: stack.depth,
                pageTitle: page ? page.title : "",
                itemPage: item.page === page,
                pageStack: !!page && page.navigationStack === stack,
                hello: hello && hello.visible ? position(hello) : null,
                buttonInBar: stack.defaultLeftBarItem === button,
                button: button.visible ? position(button) : null,
                shadow: stack.navigationBarShadow
            }
        }

        // The bar's colour and title size reach the row, its items and the page's own title.
        function measureBar(stack) {
            tryCompare(stack, "depth", 1)
            var bar = stack.navigationBar
            var page = stack.currentPage
            var row = page.rightBarItem
            // The row lists its items once it laid them out.
            tryVerify(function () { return row.items.length === 2 })
            bar.itemColor = "#123456"
            bar.titleTextSize = 30
            waitForRendering(stack)
            return {
                rowColor: String(row.itemColor),
                itemColors: row.items.map(function (item) { return String(item.itemColor) }),
                titleSize: page.titleItem.font.pixelSize,
                title: position(page.titleItem),
                row: position(row)
            }
        }

        function measureTabs(app) {
            var stacks = [app.tabControlStack, app.tabBarStack, app.navigationStack]
            return stacks.map(function (stack) {
                tryCompare(stack, "depth", 1)
                return { hasTabs: stack.currentPage.hasTabs, shadow: stack.navigationBarShadow }
            })
        }

        // The section finds its list; a row pressed tells the list that it starts to swipe.
        function measureList(navigation) {
            tryVerify(function () { return navigation.currentNavigationItem
                                           && navigation.currentNavigationItem.listView })
            var list = navigation.currentNavigationItem.listView
            tryCompare(list, "count", 3)
            waitForRendering(list)
            var row = findByName(list, "swipeRow0")
            swipeSpy.clear()
            swipeSpy.target = list
            mousePress(row, row.width / 2, row.height / 2)
            mouseRelease(row, row.width / 2, row.height / 2)
            return { list: position(list), row: position(row), swipeStarts: swipeSpy.count }
        }

        function test_sameWithAppObjectName_data() {
            var rows = []
            var add = function (template, measure, platform, named, check) {
                rows.push({ tag: named + " (" + platform + ")", template: template, measure: measure,
                            platform: platform, named: named, check: check })
            }
            var navigationChecks = function (facts) {
                compare(facts.depth, 1)
                compare(facts.pageTitle, "Home")
                verify(facts.itemPage)
                verify(facts.pageStack)
                verify(facts.hello !== null)
            }
            add(navigationApp, measureNavigation, "android", "Page", navigationChecks)
            add(navigationApp, measureNavigation, "android", "NavigationStack", function (facts) {
                navigationChecks(facts)
                verify(facts.buttonInBar)
                verify(facts.button !== null)
            })
            add(navigationApp, measureNavigation, "android", "Navigation", navigationChecks)
            add(navigationApp, measureNavigation, "ios", "all", navigationChecks)
            add(navigationApp, measureNavigation, "android", "all", navigationChecks)
            var barChecks = function (facts) {
                compare(facts.rowColor, "#123456")
                compare(facts.itemColors, ["#123456", "#123456"])
                compare(facts.titleSize, 30)
            }
            add(barApp, measureBar, "android", "NavigationBarRow", barChecks)
            add(barApp, measureBar, "android", "NavigationBarItem", barChecks)
            add(barApp, measureBar, "ios", "DefaultTitleItem", barChecks)
            add(barApp, measureBar, "android", "DefaultTitleItem", barChecks)
            var tabsChecks = function (facts) {
                facts.forEach(function (stack) {
                    verify(stack.hasTabs)
                    verify(!stack.shadow)
                })
            }
            add(tabsApp, measureTabs, "android", "TabControl", tabsChecks)
            add(tabsApp, measureTabs, "android", "AppTabBar", tabsChecks)
            add(tabsApp, measureTabs, "android", "Navigation", tabsChecks)
            var listChecks = function (facts) { compare(facts.swipeStarts, 1) }
            add(listApp, measureList, "ios", "AppListView", listChecks)
            add(listApp, measureList, "android", "AppListView", listChecks)
            return rows
        }

        function test_sameWithAppObjectName(data) {
            var plain = create(data.template, "none", data.platform)
            var plainFacts = data.measure(plain)
            plain.destroy()
            wait(0)
            var named = create(data.template, data.named, data.platform)
            var namedFacts = data.measure(named)
            named.destroy()
            data.check(plainFacts)
            compare(JSON.stringify(namedFacts), JSON.stringify(plainFacts))
            data.check(namedFacts)
        }
    }
}
