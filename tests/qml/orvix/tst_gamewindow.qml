import QtQuick 2.12
import QtQuick.Window 2.12
import QtTest 1.12
import Zento 3.0
import Orvix 2.0 as Old

// The game window: game defaults, fullscreen and maximise, the window's mirrored properties,
// and the older 2.0 form.
TestCase {
    id: testCase
    name: "GameWindow"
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
        id: gameWindowComponent
        GameWindow {
            states: State { name: "gameOver" }
        }
    }

    Component {
        id: oldGameWindowComponent
        Old.GameWindow {}
    }

    property var window: null

    function create(component, properties) {
        window = component.createObject(null, properties || {})
        verify(window)
        tryCompare(window, "isCompleted", true)
        tryVerify(function () { return window.contentItem.width > 0 })
        return window
    }

    function storedRecord() {
        var text = settingsStore.getValue(geometryKey)
        return text === undefined ? undefined : JSON.parse(text)
    }

    function init() {
        settingsStore.clearValue(geometryKey)
    }

    function cleanup() {
        if (window) {
            window.destroy()
            window = null
        }
        wait(0)
        zentoTest.restoreContextProperty("system")
        Theme.reset()
    }

    function test_gameDefaults() {
        create(gameWindowComponent)
        compare(window.contentItem.width, 960)
        compare(window.contentItem.height, 640)
        compare(window.color, "#000000")
        compare(window.uiScale, 2)
        verify(window.landscape)
        verify(window.themeInitialized)
        compare(Theme.colors.statusBarStyle, Theme.colors.statusBarStyleHidden)
        compare(window.getApplication(), window)
        compare(window.gameWindow.scaleMode, "letterbox")
        compare(window.gameWindow.uiScale, 2)
        verify(!window.fullscreen)
        verify(!window.maximized)
        verify(window.menuBar)
        // No "Features" menu in a game.
        verify(!window.menuBar.menus[3].visible)
        compare(window.dp(10), window.gameWindow.dp(10))
    }

    function test_storedSize() {
        settingsStore.setValue(geometryKey, JSON.stringify({ width: 700, height: 500, uiScale: 1.5 }))
        create(gameWindowComponent)
        compare(window.contentItem.width, 700)
        compare(window.contentItem.height, 500)
        compare(window.uiScale, 1.5)
    }

    function test_statusBarHiddenAgainAfterReset() {
        create(gameWindowComponent)
        Theme.colors.statusBarStyle = Theme.colors.statusBarStyleWhite
        Theme.reset()
        compare(Theme.colors.statusBarStyle, Theme.colors.statusBarStyleHidden)
    }

    // The window's properties and the game window item's are one: a write on either side shows
    // on the other.
    function test_mirroredProperties_data() {
        return [
            { tag: "scaleMode", name: "scaleMode", value: "zoomEven" },
            { tag: "displayFpsEnabled", name: "displayFpsEnabled", value: true },
            { tag: "resolutionChangingWithKeysEnabled", name: "resolutionChangingWithKeysEnabled", value: false },
        ]
    }

    function test_mirroredProperties(data) {
        create(gameWindowComponent)
        window[data.name] = data.value
        compare(window.gameWindow[data.name], data.value)
        var initial = window[data.name]
        window.gameWindow[data.name] = typeof data.value === "boolean" ? !data.value : "none"
        compare(window[data.name], window.gameWindow[data.name])
        verify(window[data.name] !== initial)
    }

    function test_fullscreenMenuItem() {
        create(gameWindowComponent)
        var items = window.menuBar.resolutionMenu.items
        compare(items.length, 21)
        var fullscreenItem = items[19]
        var maximizeItem = items[20]
        compare(fullscreenItem.text, "Fullscreen")
        compare(fullscreenItem.shortcut, "Ctrl+F")
        compare(maximizeItem.text, "Maximize")
        compare(maximizeItem.shortcut, "Ctrl+M")
        verify(maximizeItem.enabled)

        fullscreenItem.trigger()
        compare(window.visibility, Window.FullScreen)
        verify(window.fullscreen)
        verify(window.gameWindow.fullscreen)
        verify(fullscreenItem.checked)
        verify(!maximizeItem.enabled)
        // Device items cannot be chosen while fullscreen.
        verify(!items[0].enabled)

        fullscreenItem.trigger()
        verify(window.visibility !== Window.FullScreen)
        verify(!window.fullscreen)
        verify(!fullscreenItem.checked)
        verify(maximizeItem.enabled)
        verify(items[0].enabled)
    }

    function test_maximizeUnchecksDevice() {
        create(gameWindowComponent)
        var items = window.menuBar.resolutionMenu.items
        var device = items[0]
        device.trigger()
        tryVerify(function () { return device.checked })
        items[20].trigger()
        compare(window.visibility, Window.Maximized)
        verify(window.maximized)
        verify(window.gameWindow.maximized)
        verify(!device.checked)
        verify(!device.enabled)
        window.maximized = false
        verify(window.visibility !== Window.Maximized)
        verify(device.enabled)
    }

    function test_fullscreenProperty() {
        create(gameWindowComponent)
        window.maximized = true
        compare(window.visibility, Window.Maximized)
        window.fullscreen = true
        compare(window.visibility, Window.FullScreen)
        verify(!window.maximized)
        window.visibility = Window.Windowed
        verify(!window.fullscreen)
        verify(!window.maximized)
    }

    function test_mobileStaysFullscreen() {
        zentoTest.replaceContextProperty("system", mobileSystem)
        create(gameWindowComponent)
        verify(window.fullscreen)
        compare(window.visibility, Window.FullScreen)
        compare(window.uiScale, 1)
        window.fullscreen = false
        verify(window.fullscreen)
        window.maximized = true
        verify(!window.maximized)
    }

    function test_states() {
        create(gameWindowComponent)
        compare(window.state, "")
        window.state = "gameOver"
        compare(window.state, "gameOver")
    }

    // A move is stored on the next turn of the event loop, even while a resize waits for the
    // store timer.
    function test_positionStoredDuringResize() {
        create(gameWindowComponent)
        window.width = window.width + 10
        wait(20)
        window.x = 37
        tryVerify(function () {
            var record = storedRecord()
            return record && record.x === 37
        }, 150)
    }

    function test_selfAsChildRefused_data() {
        return [
            { tag: "GameWindow", component: gameWindowComponent },
            { tag: "older form", component: oldGameWindowComponent }
        ]
    }

    // The game window given as its own child once made its object tree a loop, and the next
    // garbage collection (a long string written to scaleMode, say) then walked that loop
    // without end. The window refuses it and goes on working.
    function test_selfAsChildRefused(data) {
        create(data.component)
        ignoreWarning(/Cannot add the window to the window's content; the content is kept/)
        window.data = window
        gc()
        var longMode = new Array(1024 * 1024 + 1).join("x")
        window.scaleMode = longMode
        compare(window.gameWindow.scaleMode, longMode)
        window.scaleMode = "letterbox"
        window.menuBarZentoEnabled = -1
        verify(window.menuBar)
        compare(window.gameWindow.parent, window.contentItem)
        compare(window.gameWindow.width, window.contentItem.width)
        compare(window.gameWindow.height, window.contentItem.height)
    }

    function test_olderForm() {
        create(oldGameWindowComponent)
        verify(window.menuBarOrvixEnabled)
        verify(window.menuBar)
        compare(window.contentItem.width, 960)
        compare(window.contentItem.height, 640)
        compare(window.color, "#000000")
        compare(window.menuBar.resolutionMenu.items.length, 21)
        window.scaleMode = "zoomNonUniform"
        compare(window.gameWindow.scaleMode, "zoomNonUniform")
    }
}
