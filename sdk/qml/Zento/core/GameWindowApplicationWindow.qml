import QtQuick 2.12
import QtQuick.Controls 1.4
import QtQuick.Window 2.12
import "../../OrvixApps/styles"

// The root window of a game: the app window with game defaults (960 x 640 content, black, the
// status bar hidden), fullscreen and maximise control, the "Fullscreen" and "Maximize" items of
// the resolution menu, and dp()/sp() that follow the active scene.
App {
    id: gameWindowApp

    // The game window item, which scenes find through this name.
    readonly property var gameWindow: __gameWindowItem

    // Kept equal to the game window item's properties of the same name in both directions (see
    // __mirroredNames): scenes read the item, and the item changes some of them itself.
    property string scaleMode: "letterbox"
    property var activeScene: null
    property bool resolutionChangingWithKeysEnabled: system.desktopPlatform
    property bool displayFpsEnabled: false
    property color displayFpsColor: "#ffffff"
    property bool fullscreen: !system.desktopPlatform
    property bool maximized: false

    // The window's states (a window has none of its own).
    property alias state: windowStates.state
    property alias states: windowStates.states

    readonly property var __mirroredNames: ["scaleMode", "activeScene",
        "resolutionChangingWithKeysEnabled", "displayFpsEnabled", "displayFpsColor",
        "fullscreen", "maximized"]
    // The window's visibility sets fullscreen and maximized once the window has applied their
    // initial values (its first visibility change comes before completion).
    property bool __windowModeReady: false
    property bool __applyingWindowMode: false
    property var __windowModeMenu: null

    color: "black"
    flags: Qt.Window
    contentItem.implicitWidth: __storedOr("width", 960)
    contentItem.implicitHeight: __storedOr("height", 640)
    inputDialogSingleton: null
    __featuresMenuEnabled: false

    function dp(value) {
        return activeScene && activeScene.dp ? activeScene.dp(value) : __gameWindowItem.dp(value)
    }

    function sp(value) {
        return activeScene && activeScene.sp ? activeScene.sp(value) : __gameWindowItem.sp(value)
    }

    function __mirror(name) {
        var item = __gameWindowItem
        item[name] = gameWindowApp[name]
        gameWindowApp[name + "Changed"].connect(function () {
            if (item[name] !== gameWindowApp[name])
                item[name] = gameWindowApp[name]
        })
        item[name + "Changed"].connect(function () {
            if (gameWindowApp[name] !== item[name])
                gameWindowApp[name] = item[name]
        })
    }

    // The platform may report visibility changes late, after the window has been set to
    // another state: the flags then follow each report without setting the visibility again.
    function __windowModeFromVisibility() {
        __applyingWindowMode = true
        fullscreen = visibility === Window.FullScreen
        maximized = visibility === Window.Maximized
        __applyingWindowMode = false
    }

    // Sets the visibility for the flags; the change does not set the flags back.
    function __setVisibility(value) {
        __applyingWindowMode = true
        visibility = value
        __applyingWindowMode = false
    }

    function __applyFullscreen() {
        // Other platforms are always fullscreen.
        if (!system.desktopPlatform && !fullscreen) {
            fullscreen = true
            return
        }
        if (fullscreen) {
            __setVisibility(Window.FullScreen)
            maximized = false
        } else if (visibility === Window.FullScreen) {
            __setVisibility(maximized ? Window.Maximized : Window.AutomaticVisibility)
        }
    }

    function __applyMaximized() {
        if (!system.desktopPlatform && maximized) {
            maximized = false
            return
        }
        if (maximized) {
            __setVisibility(Window.Maximized)
            fullscreen = false
        } else if (visibility === Window.Maximized) {
            __setVisibility(Window.AutomaticVisibility)
        }
    }

    // The "Fullscreen" and "Maximize" items after the device items of the resolution menu.
    function __addWindowModeItems(bar) {
        var menu = bar ? bar.resolutionMenu : null
        if (!menu || menu === __windowModeMenu)
            return
        __windowModeMenu = menu
        var fullscreenItem = windowModeItem.createObject(menu, { menu: menu, text: "Fullscreen",
                                                                 windowProperty: "fullscreen" })
        fullscreenItem.shortcutText = Qt.binding(function () {
            return gameWindowApp.resolutionChangingWithKeysEnabled ? "Ctrl+F" : ""
        })
        var maximizeItem = windowModeItem.createObject(menu, { menu: menu, text: "Maximize",
                                                               windowProperty: "maximized",
                                                               shortcutText: "Ctrl+M" })
        maximizeItem.enabled = Qt.binding(function () { return !fullscreenItem.checked })
    }

    onFullscreenChanged: if (!__applyingWindowMode || !system.desktopPlatform) __applyFullscreen()
    onMaximizedChanged: if (!__applyingWindowMode || !system.desktopPlatform) __applyMaximized()
    onVisibilityChanged: if (__windowModeReady && !__applyingWindowMode) __windowModeFromVisibility()
    onXChanged: if (storeWindowGeometry && isCompleted) Qt.callLater(__storePosition)
    onYChanged: if (storeWindowGeometry && isCompleted) Qt.callLater(__storePosition)
    onMenuBarChanged: __addWindowModeItems(menuBar)
    onInitTheme: Theme.colors.statusBarStyle = Theme.colors.statusBarStyleHidden

    Component.onCompleted: {
        for (var i = 0; i < __mirroredNames.length; ++i)
            __mirror(__mirroredNames[i])
        if (fullscreen)
            __applyFullscreen()
        else if (maximized)
            __applyMaximized()
        else
            __windowModeFromVisibility()
        __windowModeReady = true
        __addWindowModeItems(menuBar)
    }

    StateGroup {
        id: windowStates
    }

    Component {
        id: windowModeItem

        MenuItem {
            id: modeItem

            property var menu
            property string windowProperty
            property string shortcutText

            checkable: true
            checked: gameWindowApp[windowProperty]
            shortcut: shortcutText
            onTriggered: {
                gameWindowApp[windowProperty] = checked
                checked = Qt.binding(function () { return gameWindowApp[modeItem.windowProperty] })
            }
            Component.onCompleted: menu.insertItem(menu.items.length, modeItem)
        }
    }
}
