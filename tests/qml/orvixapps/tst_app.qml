import QtQuick 2.12
import QtQuick.Window 2.12
import QtTest 1.12
import Zento 3.0

// The app window: default size and scale, density functions, the stored geometry record and
// the debug menu.
TestCase {
    id: testCase
    name: "App"
    when: windowShown

    readonly property string geometryKey: "__oxl_debug_window_geometry_No Title Set In ConfigFile"

    Storage {
        id: settingsStore
        databaseName: "settings"
    }

    QtObject {
        id: mobileSystem
        property bool desktopPlatform: false
        property bool publishBuild: false
        property bool isOnline: true
        function isPlatform(platform) { return false }
        function getConfigValue(path) { return undefined }
    }

    Component {
        id: appComponent
        App {}
    }

    property var app: null

    function createApp(properties) {
        app = appComponent.createObject(null, properties || {})
        verify(app)
        tryCompare(app, "isCompleted", true)
        // The content area gets its size when the window lays it out.
        tryVerify(function () { return app.contentItem.width > 0 })
        return app
    }

    function storedRecord() {
        var text = settingsStore.getValue(geometryKey)
        return text === undefined ? undefined : JSON.parse(text)
    }

    function init() {
        settingsStore.clearValue(geometryKey)
    }

    function cleanup() {
        if (app) {
            app.destroy()
            app = null
        }
        wait(0)
        zentoTest.restoreContextProperty("system")
        Theme.reset()
    }

    function test_desktopDefaults() {
        createApp()
        compare(app.title, "No Title Set In ConfigFile")
        compare(app.contentItem.width, 480)
        compare(app.contentItem.height, 854)
        compare(app.screenWidth, 480)
        compare(app.uiScale, 2)
        compare(app.dp(10), 10 * screenDpi / 160 * 2 * devicePixelRatioInverse)
        compare(app.dp(0), 0)
        compare(app.dp(-5), 0)
        compare(app.px(10), 10 / devicePixelRatio)
        compare(app.getApplication(), app)
        compare(app.color, "#ffffff")
        verify(app.themeInitialized)
        compare(Theme.app, app)
        verify(app.portrait)
        Theme.platform = "android"
        compare(Theme.navigationBar.height, 56)
        compare(Theme.navigationBar.titleTextSize, 20)
        app.width = 900
        tryCompare(Theme.navigationBar, "height", 48)
        compare(app.modalCount, 0)
        compare(app.modalVisible, false)
        verify(app.menuBarZentoEnabled)
        verify(app.menuBar)
    }

    function test_mobileScale() {
        zentoTest.replaceContextProperty("system", mobileSystem)
        createApp()
        compare(app.uiScale, 1)
        compare(app.menuBarZentoEnabled, false)
        compare(app.menuBar, null)
        compare(app.storeWindowGeometry, false)
    }

    function test_desktopUiScalingDisabled() {
        createApp({ disableDesktopUiScaling: true })
        compare(app.uiScale, 1)
    }

    function test_menuBarFollowsSwitch() {
        createApp()
        verify(app.menuBar)
        app.menuBarZentoEnabled = false
        compare(app.menuBar, null)
        app.menuBarZentoEnabled = true
        verify(app.menuBar)
        compare(app.menuBar.resolutionMenu.items.length, 19)
        // Inserted at the front one after the other: the table in reverse order.
        compare(app.menuBar.resolutionMenu.items[0].text, "960 x 640 (iPhone 4/4S)")
        compare(app.menuBar.resolutionMenu.items[18].text, "2048 x 1536 (iPad 3, Nexus 9)")
        compare(app.menuBar.resolutionMenu.items[0].shortcut, "Ctrl+1")
        compare(app.menuBar.resolutionMenu.items[9].shortcut, "Ctrl+Shift+1")
    }

    // A window without the debug menu bar does not load its file; switching the bar on loads
    // and builds it at once.
    function test_menuBarLoadedWhenSwitchedOn() {
        createApp({ menuBarZentoEnabled: false })
        compare(app.menuBar, null)
        compare(app.__debugMenuBarComponent, null)
        compare(app.__debugMenuBarPreload, null)
        app.menuBarZentoEnabled = true
        verify(app.menuBar)
        compare(app.menuBar.menus.length, 4)
        compare(app.menuBar.menus[0].title, "File")
        compare(app.menuBar.menus[3].title, "Features")
        verify(app.menuBar.menus[3].visible)
    }

    function test_storedSizeAndScale() {
        settingsStore.setValue(geometryKey, JSON.stringify({ width: 400, height: 600, uiScale: 1.5 }))
        createApp()
        compare(app.contentItem.width, 400)
        compare(app.contentItem.height, 600)
        compare(app.uiScale, 1.5)
    }

    function test_resizeIsStored() {
        createApp()
        app.width = 500
        tryVerify(function () {
            var record = storedRecord()
            return record && record.width === 500
        }, 20000)
        compare(storedRecord().uiScale, 2)
    }

    function test_maximisedRestoreSkipsPosition() {
        settingsStore.setValue(geometryKey,
                               JSON.stringify({ visibility: Window.Maximized, x: 321, y: 123 }))
        createApp()
        compare(app.visibility, Window.Maximized)
        verify(app.x !== 321 || app.y !== 123)
    }

    function test_positionRestored() {
        settingsStore.setValue(geometryKey, JSON.stringify({ x: 321, y: 123 }))
        createApp()
        compare(app.x, 321)
        compare(app.y, 123)
    }

    function test_noGeometryStorage() {
        settingsStore.setValue(geometryKey, JSON.stringify({ width: 400, height: 600, uiScale: 3 }))
        createApp({ storeWindowGeometry: false })
        compare(app.contentItem.width, 480)
        compare(app.uiScale, 2)
        app.width = 520
        app.x = 17
        wait(400)
        compare(storedRecord(), { width: 400, height: 600, uiScale: 3 })
    }

    // The menu titles that the window's menu bar draws, left to right, with their rectangles
    // in the window.
    function shownMenus() {
        var shown = []
        var walk = function (item) {
            if (item.__menuItem !== undefined && item.__menuItem && item.visible && item.width > 0) {
                var topLeft = item.mapToItem(null, 0, 0)
                shown.push({ title: item.__menuItem.title, x: topLeft.x, y: topLeft.y,
                             width: item.width, height: item.height })
            }
            for (var i = 0; i < item.children.length; ++i)
                walk(item.children[i])
        }
        walk(app.menuBar.__contentItem)
        return shown.sort(function (a, b) { return a.x - b.x })
    }

    function test_developmentMenusShown_data() {
        return [ { tag: "geometry stored", store: true },
                 { tag: "geometry not stored", store: false } ]
    }

    // On a desktop the resolution and theme menus are there whatever the geometry setting.
    function test_developmentMenusShown(data) {
        createApp({ storeWindowGeometry: data.store })
        verify(app.menuBar)
        verify(!app.menuBar.__isNative)
        var menus
        tryVerify(function () {
            menus = shownMenus()
            return menus.length === 4
        }, 20000, "four menus drawn")
        var titles = menus.map(function (menu) { return menu.title })
        compare(titles, ["File", "Resolution", "Theme: Desktop", "Features"])
        var contentTop = app.contentItem.mapToItem(null, 0, 0).y
        for (var i = 0; i < menus.length; ++i) {
            var menu = menus[i]
            verify(menu.height > 0, menu.title)
            verify(menu.x >= 0 && menu.x + menu.width <= app.width, menu.title + " inside the window")
            verify(menu.y >= 0 && menu.y + menu.height <= contentTop, menu.title + " above the content")
            if (i > 0)
                verify(menus[i - 1].x + menus[i - 1].width <= menu.x, menu.title + " after its neighbour")
        }
    }

    function test_themeMenuStoresPlatform() {
        createApp()
        var themeMenu = app.menuBar.menus[2]
        compare(themeMenu.title, "Theme: Desktop")
        themeMenu.items[1].trigger()
        compare(Theme.platform, "android")
        compare(themeMenu.title, "Theme: Android")
        verify(themeMenu.items[1].checked)
        verify(!themeMenu.items[1].enabled)
        compare(storedRecord().platform, "android")
        app.destroy()
        app = null
        Theme.reset()
        compare(Theme.platform, Qt.platform.os)
        createApp()
        compare(Theme.platform, "android")
    }

    function test_initThemeAfterReset() {
        createApp()
        initSpy.target = app
        initSpy.clear()
        Theme.reset()
        compare(initSpy.count, 1)
        Theme.reset(true)
        compare(initSpy.count, 1)
    }

    function test_setScreenSize() {
        createApp()
        app.setScreenSize(300, 500)
        tryCompare(app.contentItem, "width", 300)
        compare(app.contentItem.height, 500)
        compare(app.screenWidth, 300)
        app.screenWidth = 320
        tryCompare(app.contentItem, "width", 320)
    }

    Component {
        id: appWithChild
        App {
            Rectangle {
                objectName: "declaredChild"
                anchors.fill: parent
            }
        }
    }

    function declaredChild() {
        var children = app.contentItem.children
        for (var i = 0; i < children.length; ++i) {
            if (children[i].objectName === "declaredChild")
                return children[i]
        }
        return null
    }

    Component {
        id: appWithStack
        App {
            NavigationStack {
                objectName: "mainStack"
                Page { title: "Home" }
            }
        }
    }

    // The app finds the stack it shows (whose page titles its web page), whatever object name
    // the app gave that stack.
    function test_activeStackWithObjectName() {
        app = appWithStack.createObject(null)
        tryCompare(app, "isCompleted", true)
        verify(app.activeStack)
        compare(app.activeStack.objectName, "mainStack")
        compare(app.activeStack.parent, app.contentItem)
        tryCompare(app.activeStack, "currentTitle", "Home")
    }

    function test_holdingObjectRefusedAsChild_data() {
        return [
            { tag: "the window itself", holder: function () { return app } },
            { tag: "its content item", holder: function () { return app.contentItem } }
        ]
    }

    // The window (or its content item) given to its own default list would become a child of
    // an item inside it, and destroying the window would then recurse without end: it is
    // refused and the content stays as it was. Declared children land in the content item.
    function test_holdingObjectRefusedAsChild(data) {
        app = appWithChild.createObject(null)
        tryCompare(app, "isCompleted", true)
        tryVerify(function () { return app.contentItem.width > 0 })
        var child = declaredChild()
        verify(child)
        compare(child.parent, app.contentItem)
        var count = app.data.length
        ignoreWarning(/Cannot add .* to the window's content; the content is kept/)
        app.data = data.holder()
        compare(app.data.length, count)
        compare(declaredChild(), child)
        compare(app.__gameWindowItem.parent, app.contentItem)
        var origin = child.mapToItem(null, 0, 0)
        compare(origin.y, app.contentItem.mapToItem(null, 0, 0).y)
        compare(child.width, app.contentItem.width)
        app.destroy()
        app = null
        wait(0)
    }

    function test_screenSizeRefused_data() {
        var rows = []
        var values = [["NaN", NaN], ["+Infinity", Infinity], ["0", 0], ["-1", -1],
                      ["1e30", 1e30], ["2^31", 2147483648], ["empty string", ""]]
        var names = ["screenWidth", "screenHeight"]
        for (var n = 0; n < names.length; ++n) {
            for (var v = 0; v < values.length; ++v)
                rows.push({ tag: names[n] + " " + values[v][0], name: names[n], value: values[v][1] })
        }
        return rows
    }

    // A screen size the window cannot take is refused with a warning: the content keeps its
    // size and the screen size follows it again. A sane size still applies.
    function test_screenSizeRefused(data) {
        createApp()
        var width = app.contentItem.width
        var height = app.contentItem.height
        ignoreWarning(new RegExp("App: " + data.name + " .* refused"))
        app[data.name] = data.value
        wait(0)
        compare(app.contentItem.width, width)
        compare(app.contentItem.height, height)
        compare(app.screenWidth, width)
        compare(app.screenHeight, height)
        app[data.name] = 300
        tryCompare(app, data.name, 300)
        tryCompare(app.contentItem, data.name === "screenWidth" ? "width" : "height", 300)
    }

    // The objects reached from object through the data lists, depth first; fails on an object
    // that holds itself or one of the objects above it.
    function dataTree(object, path, found) {
        var list = object.data
        if (!list)
            return found
        for (var i = 0; i < list.length; ++i) {
            var entry = list[i]
            if (path.indexOf(entry) >= 0) {
                fail(String(entry) + " holds itself through its data")
                return found
            }
            found.push(entry)
            dataTree(entry, path.concat([entry]), found)
        }
        return found
    }

    // Code that walks an app's tree through the data lists (an inspector, a test helper) comes
    // to an end, and the content item's data shows the declared objects and no internal list.
    function test_dataTreeEnds() {
        app = appWithChild.createObject(null)
        tryCompare(app, "isCompleted", true)
        var child = declaredChild()
        verify(child)
        var tree = dataTree(app.contentItem, [app.contentItem], [])
        verify(tree.indexOf(child) >= 0)
        var content = app.contentItem.data
        var names = []
        for (var i = 0; i < content.length; ++i) {
            names.push(String(content[i]))
            verify(String(content[i]).indexOf("WindowContentData") < 0, names.join(" "))
        }
        verify(names.join(" ").indexOf("declaredChild") >= 0, names.join(" "))
        compare(app.data.length, content.length)
        for (var j = 0; j < content.length; ++j)
            compare(app.data[j], content[j])
    }

    SignalSpy {
        id: initSpy
        signalName: "initTheme"
    }
}
