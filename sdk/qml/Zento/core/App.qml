import QtQuick 2.12
import QtQuick.Controls 1.4
import QtQuick.Window 2.12
import Orvix 2.0
import "../../Orvix/core" as GameCore
import "../../OrvixApps/styles"
import OrvixApps 1.0 as Apps
import Zento.Internal 1.0 as Internal

// The root window of an app: one game window item for density, keys, pause and resume, the
// theme start-up, the open modals and, on desktop development builds, a debug menu bar and
// the window geometry stored between runs.
ApplicationWindow {
    id: app

    property bool isCompleted: false
    property bool _appIsDestructing: false
    property bool menuBarZentoEnabled: system.desktopPlatform && !system.publishBuild
                                       && !system.isPlatform(System.Wasm)
    property bool storeWindowGeometry: menuBarZentoEnabled
    property var modalStack: []
    readonly property int modalCount: modalStack.length
    readonly property bool modalVisible: modalStack.length > 0
    property bool themeInitialized: false
    property var activeStack: null
    property var inputDialogSingleton: Apps.InputDialog
    property bool disableDesktopUiScaling: false

    property real screenWidth: contentItem.width
    property real screenHeight: contentItem.height

    property alias uiScale: gameWindowItem.uiScale
    property alias spScale: gameWindowItem.spScale
    property alias dpScale: gameWindowItem.dpScale
    readonly property alias tablet: gameWindowItem.tablet
    readonly property alias portrait: gameWindowItem.portrait
    readonly property alias landscape: gameWindowItem.landscape
    readonly property alias widthInInches: gameWindowItem.widthInInches
    readonly property alias heightInInches: gameWindowItem.heightInInches
    readonly property alias diameterInInches: gameWindowItem.diameterInInches
    readonly property alias isOnline: gameWindowItem.isOnline
    property alias keyboardVisible: gameWindowItem.keyboardVisible
    property alias keyboardHeight: gameWindowItem.keyboardHeight
    property alias webObjects: gameWindowItem.webObjects
    property alias webObject: gameWindowItem.webObject
    property alias settings: gameWindowItem.settings
    property alias utils: gameWindowItem.utils
    property alias shutdownAppWithEscapeKeyEnabled: gameWindowItem.shutdownAppWithEscapeKeyEnabled
    property alias backButtonAutoAcceptGlobally: gameWindowItem.backButtonAutoAcceptGlobally
    property alias __gameWindowItem: gameWindowItem

    // Children land in the content item as before; the window itself (or an object holding the
    // content) is refused, since the object tree would then hold a loop.
    default property alias data: contentData.data

    // Whether the debug menu has the "Features" menu (the older window shell has none).
    property bool __featuresMenuEnabled: true
    readonly property url __debugMenuBarUrl: Qt.resolvedUrl("DebugMenuBar.qml")
    // Starts loading the debug menu bar in the background while the window is being built. The
    // theme is created first, so that its own loads do not wait behind this one.
    readonly property Component __debugMenuBarPreload: Theme && menuBarZentoEnabled
                                                        ? Qt.createComponent(__debugMenuBarUrl,
                                                                             Component.Asynchronous)
                                                        : null
    property Component __debugMenuBarComponent: null

    signal initTheme
    signal backButtonPressedGlobally(var event)
    signal keyPressedGlobally(var event)
    signal applicationPaused
    signal applicationResumed

    title: __configTitle()
    visible: true
    minimumWidth: 5
    minimumHeight: 5
    flags: Qt.Window | Qt.WindowTitleHint | Qt.WindowSystemMenuHint | Qt.WindowMinMaxButtonsHint
           | Qt.WindowCloseButtonHint | Qt.WindowFullscreenButtonHint
    color: Theme.isIos ? "#000" : "#fff"
    contentItem.implicitWidth: __storedOr("width", 480)
    contentItem.implicitHeight: __storedOr("height", 854)

    function dp(value) { return gameWindowItem.dp(value) }
    function sp(value) { return gameWindowItem.sp(value) }
    function px(value) { return gameWindowItem.px(value) }
    function pixelToInches(pixel) { return gameWindowItem.pixelToInches(pixel) }
    function physicalPixels(pixel) { return gameWindowItem.physicalPixels(pixel) }
    function getApplication() { return app }

    function setScreenSize(newWidth, newHeight) {
        if (!system.desktopPlatform) {
            console.debug("Changing the screen size is only possible on desktop platforms.")
            return
        }
        if (!__screenSizeValid("width", newWidth) || !__screenSizeValid("height", newHeight)) {
            __bindScreenSize()
            return
        }
        var target = gameWindowItem.targetForResolutionChanges || gameWindowItem
        target.width = newWidth + (app.width - contentItem.width)
        target.height = newHeight + (app.height - contentItem.height)
        __bindScreenSize()
    }

    function __configTitle() {
        var value = system.getConfigValue("title")
        return value === undefined || value === null || value === ""
                ? "No Title Set In ConfigFile" : String(value)
    }

    function __storedOr(key, fallback) {
        var record = gameWindowItem.debugWindowGeometry
        return storeWindowGeometry && record && record[key] !== undefined ? record[key] : fallback
    }

    function __defaultUiScale() {
        var stored = __storedOr("uiScale", undefined)
        if (stored !== undefined)
            return stored
        return system.desktopPlatform && !disableDesktopUiScaling ? 2 : 1
    }

    function __bindScreenSize() {
        screenWidth = Qt.binding(function () { return contentItem.width })
        screenHeight = Qt.binding(function () { return contentItem.height })
    }

    // A window side is a number of pixels from 1 up to the largest the platform takes.
    function __screenSizeValid(name, value) {
        if (typeof value === "number" && value >= 1 && value <= 16777215)
            return true
        console.warn("App: " + name + " " + value + " refused; a screen size is a number of "
                     + "pixels from 1 to 16777215")
        return false
    }

    function __screenSizeWritten() {
        if (screenWidth === contentItem.width && screenHeight === contentItem.height)
            return
        if ((screenWidth !== contentItem.width && !__screenSizeValid("screenWidth", screenWidth))
                || (screenHeight !== contentItem.height
                    && !__screenSizeValid("screenHeight", screenHeight))) {
            __bindScreenSize()
            return
        }
        if (!isCompleted) {
            if (screenWidth !== contentItem.width)
                contentItem.implicitWidth = screenWidth
            if (screenHeight !== contentItem.height)
                contentItem.implicitHeight = screenHeight
            __bindScreenSize()
        } else {
            setScreenSize(screenWidth, screenHeight)
        }
    }

    function __themeStartUp() {
        if (themeInitialized) {
            if (storeWindowGeometry)
                gameWindowItem.storeDebugWindowGeometry({ visibility: app.visibility })
            return
        }
        themeInitialized = true
        var record = gameWindowItem.debugWindowGeometry
        if (storeWindowGeometry && record && record.platform !== undefined)
            Theme.platform = record.platform
        if (Theme.isIos) {
            app.visibility = Window.FullScreen
            Theme.colors.statusBarStyle = Theme.colors.statusBarStyleBlack
        }
        __native("setWindowColor", app.color)
        nativeUtils.displaySleepEnabled = true
        __native("setStatusBarTapEnabled", true)
        Theme.__appStarted(app)
        initTheme()
        Theme.__loadIconFontOnce()
    }

    function __native(name, value) {
        if (typeof nativeUtils[name] === "function")
            nativeUtils[name](value)
    }

    function __findActiveStack() {
        var children = contentItem.children
        for (var i = 0; i < children.length; ++i) {
            if (children[i].__isNavigationStack === true)
                return children[i]
        }
        return null
    }

    // The debug menu bar is loaded from its file, not declared here: its menu types are a large
    // part of the window's loading time, and a window without the bar never loads them. Its load
    // overlaps the rest of the start-up (see __debugMenuBarPreload); creating the bar at
    // completion waits for it if needed.
    function __createMenuBar() {
        var component = __debugMenuBarComponent || __debugMenuBarPreload
        if (!component || component.status !== Component.Ready) {
            // Loading synchronously finishes a background load of the same file first.
            component = Qt.createComponent(__debugMenuBarUrl)
            __debugMenuBarComponent = component
        }
        var bar = component.createObject(app, { window: app, gameWindowItem: gameWindowItem })
        if (!bar) {
            console.warn("App: the debug menu bar could not be created:", component.errorString())
            return null
        }
        bar.featuresMenuEnabled = Qt.binding(function () { return app.__featuresMenuEnabled })
        return bar
    }

    function __updateMenuBar() {
        if (menuBarZentoEnabled && !menuBar) {
            menuBar = __createMenuBar()
        } else if (!menuBarZentoEnabled && menuBar) {
            var old = menuBar
            menuBar = null
            old.destroy()
        }
    }

    onScreenWidthChanged: __screenSizeWritten()
    onScreenHeightChanged: __screenSizeWritten()
    onColorChanged: __native("setWindowColor", color)
    onVisibilityChanged: __themeStartUp()
    onMenuBarZentoEnabledChanged: __updateMenuBar()

    onWidthChanged: __geometryChanged()
    onHeightChanged: __geometryChanged()
    onXChanged: if (storeWindowGeometry && isCompleted && !storeTimer.running) Qt.callLater(__storePosition)
    onYChanged: if (storeWindowGeometry && isCompleted && !storeTimer.running) Qt.callLater(__storePosition)

    function __geometryChanged() {
        if (storeWindowGeometry && isCompleted && !storeTimer.running)
            Qt.callLater(storeTimer.restart)
    }

    function __storePosition() {
        gameWindowItem.storeDebugWindowGeometry({ x: app.x, y: app.y })
    }

    Component.onCompleted: {
        activeStack = __findActiveStack()
        isCompleted = true
        __updateMenuBar()
        if (!storeWindowGeometry)
            return
        var record = gameWindowItem.debugWindowGeometry
        if (record.visibility === Window.Maximized || record.visibility === Window.FullScreen) {
            app.visibility = record.visibility
            return
        }
        if (record.x !== undefined)
            app.x = record.x
        if (record.y !== undefined)
            app.y = record.y
        resolutionTimer.start()
    }

    Component.onDestruction: {
        _appIsDestructing = true
        Theme.__appGone(app)
    }

    Connections {
        target: Theme
        function onDidReset() { app.initTheme() }
    }

    Timer {
        id: storeTimer
        interval: 200
        onTriggered: gameWindowItem.storeDebugWindowGeometry({
            width: app.contentItem.width, height: app.contentItem.height, uiScale: app.uiScale })
    }

    Timer {
        id: resolutionTimer
        interval: 100
        onTriggered: {
            var index = gameWindowItem.debugWindowGeometry.activeResolutionItem
            var menu = app.menuBar ? app.menuBar.resolutionMenu : null
            if (index === undefined || !menu)
                return
            var position = gameWindowItem.resolutionMenuItems.length - 1 - index
            if (position >= 0 && position < menu.items.length)
                menu.items[position].trigger()
        }
    }

    // Held by a property, not declared as a child: a child would land in the content item's
    // data, the very list it stands for, and hold itself.
    readonly property QtObject __contentData: Internal.WindowContentData {
        id: contentData
    }

    GameCore.GameWindowItem {
        id: gameWindowItem
        uiScale: app.__defaultUiScale()
        restoreWindowGeometry: app.storeWindowGeometry
        targetForResolutionChanges: app
        onBackButtonPressedGlobally: app.backButtonPressedGlobally(event)
        onKeyPressedGlobally: app.keyPressedGlobally(event)
        onApplicationPaused: app.applicationPaused()
        onApplicationResumed: app.applicationResumed()
    }
}
