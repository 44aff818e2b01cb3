import QtQuick 2.12
import QtQuick.Window 2.12
import QtQuick.Controls 2.12
import QtTest 1.12
import Zento 3.0

// The game window item on its own: the stored geometry record, global keys, the on-line flag,
// the simulated safe area of the resolution menu and the frame counter.
TestCase {
    id: testCase
    name: "GameWindowItem"
    when: windowShown
    width: 400
    height: 300

    GameWindowItem {
        id: item
        title: "itemtest"
        shutdownAppWithEscapeKeyEnabled: false
        settings: Settings {
            property int writes: 0
            property var lastWrite
            function setValue(key, value) {
                ++writes
                lastWrite = { key: key, value: value }
                return 1
            }
        }
    }

    SignalSpy {
        id: backSpy
        target: item
        signalName: "backButtonPressedGlobally"
    }

    SignalSpy {
        id: keySpy
        target: item
        signalName: "keyPressedGlobally"
    }

    QtObject {
        id: standInSystem
        property bool desktopPlatform: true
        property bool publishBuild: false
        property bool isOnline: true
        function isPlatform(platform) { return false }
        function getConfigValue(path) { return undefined }
    }

    // Takes no key, or only Back when told so.
    Item {
        id: focusTarget
        focus: true
        property bool takesBack: false
        property int backPresses: 0
        Keys.onPressed: {
            if (event.key === Qt.Key_Back) {
                ++backPresses
                event.accepted = takesBack
            }
        }
    }

    // A game's chat line.
    TextField {
        id: chatField
        y: 100
        width: 200
    }

    function cleanup() {
        zentoTest.restoreContextProperty("system")
        nativeUtils.setSimulatedEdgeInset(0, 0, 0, 0)
        item.activeResolutionMenuItem = null
        item.backButtonAutoAcceptGlobally = false
        item.debugWindowGeometry = {}
    }

    function test_sameGeometryWrittenOnce() {
        var settings = item.settings
        settings.writes = 0
        item.storeDebugWindowGeometry({ width: 100, height: 200 })
        compare(settings.writes, 1)
        compare(settings.lastWrite.key, "__oxl_debug_window_geometry_itemtest")
        compare(JSON.parse(settings.lastWrite.value), { width: 100, height: 200 })
        item.storeDebugWindowGeometry({ width: 100, height: 200 })
        item.storeDebugWindowGeometry({ height: 200 })
        compare(settings.writes, 1)
        item.storeDebugWindowGeometry({ height: 200, uiScale: 2 })
        compare(settings.writes, 2)
        compare(JSON.parse(settings.lastWrite.value), { width: 100, height: 200, uiScale: 2 })
    }

    // Anything but an object of geometry values is refused with a warning and writes nothing.
    function test_storeDebugWindowGeometryNeedsAnObject_data() {
        return [
            { tag: "a 1 MB string", value: new Array(1024 * 1024 + 1).join("x"),
              shown: "string" },
            { tag: "an array", value: [1, 2, 3], shown: "an array" },
            { tag: "null", value: null, shown: "null" },
            { tag: "a number", value: 7, shown: "number" },
        ]
    }

    function test_storeDebugWindowGeometryNeedsAnObject(data) {
        var settings = item.settings
        settings.writes = 0
        var before = JSON.stringify(item.debugWindowGeometry)
        ignoreWarning("GameWindowItem: storeDebugWindowGeometry() needs an object of geometry "
                      + "values, not " + data.shown)
        item.storeDebugWindowGeometry(data.value)
        compare(settings.writes, 0)
        compare(JSON.stringify(item.debugWindowGeometry), before)
    }

    // Keys are typed into the active window; the focus goes where the row says.
    function focusFor(name) {
        var window = testCase.Window.window
        window.requestActivate()
        tryCompare(window, "active", true)
        var focused = { "none": window.contentItem, "item": focusTarget, "chat": chatField }[name]
        focused.forceActiveFocus()
        verify(focused.activeFocus)
    }

    function test_backKeyGlobally_data() {
        return [
            { tag: "passed on by the focused item", takes: false, autoAccept: false,
              global: [false] },
            { tag: "accepted globally", takes: false, autoAccept: true, global: [true] },
            { tag: "taken by the focused item", takes: true, autoAccept: true, global: [] },
        ]
    }

    // The focused item sees Back first; what it lets pass is reported globally and accepted
    // there when the window says so.
    function test_backKeyGlobally(data) {
        focusFor("item")
        focusTarget.takesBack = data.takes
        focusTarget.backPresses = 0
        item.backButtonAutoAcceptGlobally = data.autoAccept
        backSpy.clear()
        var accepted = []
        var record = function (event) { accepted.push(event.accepted) }
        item.keyPressedGlobally.connect(record)
        keyClick(Qt.Key_Back)
        item.keyPressedGlobally.disconnect(record)
        focusTarget.takesBack = false
        compare(focusTarget.backPresses, 1)
        compare(backSpy.count, data.global.length)
        compare(accepted, data.global)
    }

    function test_otherKeysGlobally_data() {
        return [
            { tag: "nothing focused", focus: "none", typed: ["a", " ", "b"],
              global: [Qt.Key_A, Qt.Key_Space, Qt.Key_B], chat: "" },
            { tag: "focused item that takes no key", focus: "item", typed: ["a", " ", "b"],
              global: [Qt.Key_A, Qt.Key_Space, Qt.Key_B], chat: "" },
            { tag: "chat field focused", focus: "chat", typed: ["a", " ", "b"], global: [],
              chat: "a b" },
            // Escape quits only when enabled.
            { tag: "escape in the chat field", focus: "chat", typed: [Qt.Key_Escape, "x"],
              global: [Qt.Key_Escape], chat: "x" },
        ]
    }

    // A game that jumps on Space through keyPressedGlobally: a focused chat line keeps its
    // keys, everything no focused item takes reaches the game.
    function test_otherKeysGlobally(data) {
        chatField.clear()
        focusFor(data.focus)
        backSpy.clear()
        var keys = []
        var jump = function (event) {
            keys.push(event.key)
            event.accepted = event.key === Qt.Key_Space
        }
        item.keyPressedGlobally.connect(jump)
        for (var i = 0; i < data.typed.length; ++i)
            keyClick(data.typed[i])
        item.keyPressedGlobally.disconnect(jump)
        compare(backSpy.count, 0)
        compare(keys, data.global)
        compare(chatField.text, data.chat)
    }

    function test_isOnline_data() {
        return [
            { tag: "online", online: true, simulate: true, expected: true },
            { tag: "simulated offline", online: true, simulate: false, expected: false },
            { tag: "offline", online: false, simulate: true, expected: false },
        ]
    }

    function test_isOnline(data) {
        standInSystem.isOnline = data.online
        zentoTest.replaceContextProperty("system", standInSystem)
        item.simulateIsOnline = data.simulate
        compare(item.isOnline, data.expected)
        item.simulateIsOnline = true
    }

    // Rows of the resolution table as the debug menu builds them, on this item without window.
    function menuItem(title) {
        var rows = item.resolutionMenuItems
        for (var i = 0; i < rows.length; ++i) {
            if (rows[i].title === title)
                return item.resolutionMenuItemComponent.createObject(testCase, { rowIndex: i })
        }
        return null
    }

    function test_simulatedSafeArea_data() {
        return [
            { tag: "iPhone X portrait", title: "2436 x 1125 (iPhone X/XS/11 Pro)", portrait: true,
              insets: [44, 0, 34, 0] },
            { tag: "iPhone X landscape", title: "2436 x 1125 (iPhone X/XS/11 Pro)", portrait: false,
              insets: [0, 44, 21, 44] },
            { tag: "iPhone 12 portrait", title: "2532 x 1170 (iPhone 12/12 Pro/13/13 Pro)",
              portrait: true, insets: [44, 0, 34, 0] },
            { tag: "iPhone 6", title: "1334 x 750 (iPhone 6/6S/7/8)", portrait: true,
              insets: [0, 0, 0, 0] },
        ]
    }

    function test_simulatedSafeArea(data) {
        item.width = data.portrait ? 300 : 500
        item.height = data.portrait ? 500 : 300
        var row = menuItem(data.title)
        verify(row)
        compare(row.text, data.title)
        row.trigger()
        compare(item.activeResolutionMenuItem, row)
        // The item itself is resized, keeping its orientation.
        compare(item.portrait, data.portrait)
        compare(item.width, data.portrait ? row.scaledHeight : row.scaledWidth)
        var insets = nativeUtils.safeAreaInsets
        compare([insets.top, insets.left, insets.bottom, insets.right],
                data.insets.map(function (value) { return item.dp(value) }))
        row.destroy()
    }

    function test_resolutionRowShortcuts() {
        var shortcuts = []
        for (var i = 0; i < item.resolutionMenuItems.length; ++i) {
            var row = item.resolutionMenuItemComponent.createObject(testCase, { rowIndex: i })
            shortcuts.push(row.shortcut)
            row.destroy()
        }
        compare(shortcuts, ["Ctrl+Shift+0", "Ctrl+Shift+9", "Ctrl+Shift+8", "Ctrl+Shift+7",
                            "Ctrl+Shift+6", "Ctrl+Shift+5", "Ctrl+Shift+4", "Ctrl+Shift+3",
                            "Ctrl+Shift+2", "Ctrl+Shift+1", "Ctrl+9", "Ctrl+8", "Ctrl+7",
                            "Ctrl+6", "Ctrl+5", "Ctrl+4", "Ctrl+3", "Ctrl+2", "Ctrl+1"])
        item.resolutionChangingWithKeysEnabled = false
        row = item.resolutionMenuItemComponent.createObject(testCase, { rowIndex: 0 })
        compare(row.shortcut, "")
        row.destroy()
        item.resolutionChangingWithKeysEnabled = true
    }

    Window {
        id: fpsWindow
        width: 400
        height: 300

        GameWindowItem {
            id: fpsItem
            targetForResolutionChanges: fpsWindow
            shutdownAppWithEscapeKeyEnabled: false
        }
    }

    // The frame counter in the bottom-left corner of the window, 5 px from both edges.
    function test_fpsDisplay() {
        fpsWindow.show()
        tryCompare(fpsItem, "width", 400)
        compare(fpsItem.height, 300)
        var counter = null
        for (var i = 0; i < fpsItem.children.length; ++i) {
            if (fpsItem.children[i].z === 9999)
                counter = fpsItem.children[i]
        }
        verify(counter)
        verify(!counter.visible)
        fpsItem.displayFpsEnabled = true
        fpsItem.displayFpsColor = "red"
        verify(counter.visible)
        compare(counter.color, "#ff0000")
        compare(counter.font.pixelSize, 24)
        tryVerify(function () { return counter.text !== "" }, 20000)
        var value = Number(counter.text)
        verify(value >= 1 && value <= 60, counter.text)
        var topLeft = counter.mapToItem(null, 0, 0)
        compare(topLeft.x, 5)
        compare(topLeft.y + counter.height, 300 - 5)
        fpsItem.displayFpsEnabled = false
        fpsWindow.close()
    }

    function test_webChannel() {
        var channel = item.webObject
        compare(channel.objectName, "webObject")
        compare(channel.title, "itemtest")
        compare(channel.serverPort, -1)
        var received = []
        channel.clientInitialized.connect(function (message) { received.push(message) })
        channel.clientReady({ hello: 1 })
        compare(received, [{ hello: 1 }])
        channel.autoInitialize = false
        channel.initializeChannel()
        verify(channel.autoInitialize)
    }

    Item {
        id: entity
        ComponentBase {
            id: component
        }
    }

    function test_componentBaseOwner() {
        compare(component.owningEntity, entity)
    }
}
