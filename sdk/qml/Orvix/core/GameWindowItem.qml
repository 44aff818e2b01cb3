import QtQuick 2.12
import QtQuick.Controls 1.4
import QtQuick.Window 2.12

// The root item of the window shells: density functions, simulated device resolutions, the
// stored window geometry, global keys, pause and resume, the on-line flag and the keyboard.
Item {
    id: gameWindowItem

    property string scaleMode: "letterbox"
    property var activeScene: null
    property bool activeSceneFocusForcingEnabled: true
    property bool resolutionChangingWithKeysEnabled: system.desktopPlatform
    property bool shutdownAppWithEscapeKeyEnabled: !system.publishBuild && system.desktopPlatform
    property bool backButtonAutoAcceptGlobally: false
    property var targetForResolutionChanges: null
    property bool fullscreen: !system.desktopPlatform
    property bool maximized: false
    property bool displayFpsEnabled: false
    property color displayFpsColor: "#ffffff"
    readonly property var resolutionMenuItems: [
        { title: "2048 x 1536 (iPad 3, Nexus 9)", w: 2048, h: 1536, dppx: 3, dpi: 281 },
        { title: "1280 x 800 (Nexus 7, Galaxy Tab 4)", w: 1280, h: 800, dppx: 1.325, dpi: 216 },
        { title: "1024 x 768 (iPad 1, iPad 2)", w: 1024, h: 768, dppx: 1, dpi: 132 },
        { title: "2960 x 1440 (Galaxy Note/S 9, Pixel 3 XL)", w: 2960, h: 1440, dppx: 3, dpi: 440 },
        { title: "2560 x 1440 (Galaxy S8, Pixel 1/2 XL, Nexus 6P)", w: 2560, h: 1440, dppx: 3, dpi: 518 },
        { title: "1920 x 1080 (Nexus 5, Galaxy S5)", w: 1920, h: 1080, dppx: 3, dpi: 445 },
        { title: "3120 x 1440 (Pixel 6 Pro)", w: 3120, h: 1440, dppx: 2, dpi: 512 },
        { title: "2400 x 1080 (Pixel 6)", w: 2400, h: 1080, dppx: 2, dpi: 411 },
        { title: "1280 x 720 (HTC One Mini, Galaxy S3)", w: 1280, h: 720, dppx: 1, dpi: 306 },
        { title: "2778 x 1284 (iPhone 12 Pro Max/13 Pro Max)", w: 2778, h: 1284, dppx: 2, dpi: 458 },
        { title: "2688 x 1242 (iPhone XS Max/11 Pro Max)", w: 2688, h: 1242, dppx: 2, dpi: 458 },
        { title: "1792 x 828 (iPhone XR/11)", w: 1792, h: 828, dppx: 2, dpi: 326 },
        { title: "2532 x 1170 (iPhone 12/12 Pro/13/13 Pro)", w: 2532, h: 1170, dppx: 2, dpi: 460 },
        { title: "2340 x 1080 (iPhone 12 mini/13 mini)", w: 2340, h: 1080, dppx: 2, dpi: 476 },
        { title: "2436 x 1125 (iPhone X/XS/11 Pro)", w: 2436, h: 1125, dppx: 2, dpi: 458 },
        { title: "1334 x 750 (iPhone 6/6S/7/8)", w: 1334, h: 750, dppx: 2, dpi: 326 },
        { title: "1136 x 640 (iPhone 5/5S)", w: 1136, h: 640, dppx: 2, dpi: 326 },
        { title: "480 x 320 (iPhone 3GS)", w: 480, h: 320, dppx: 1, dpi: 163 },
        { title: "960 x 640 (iPhone 4/4S)", w: 960, h: 640, dppx: 2, dpi: 326 }
    ]
    property var activeResolutionMenuItem: null
    property Component resolutionMenuItemComponent: resolutionMenuItemDefault

    width: __target ? (__target.contentItem ? __target.contentItem.width : __target.width) : 0
    height: __target ? (__target.contentItem ? __target.contentItem.height : __target.height) : 0
    z: 1000

    property Settings settings: Settings {}
    property Utils utils: Utils {}

    property alias tablet: density.tablet
    property alias portrait: density.portrait
    property alias landscape: density.landscape
    property alias widthInInches: density.widthInInches
    property alias heightInInches: density.heightInInches
    property alias diameterInInches: density.diameterInInches
    property alias uiScale: density.uiScale
    property alias spScale: density.spScale
    property alias dpScale: density.dpScale

    readonly property bool isOnline: Qt.platform.os === "ios" || Qt.platform.os === "android"
                                     ? nativeUtils.connectionType !== "none"
                                       && nativeUtils.connectionType !== "unknown"
                                     : system.isOnline && simulateIsOnline
    property bool simulateIsOnline: true

    property string title: __window && __window.title !== undefined ? __window.title : ""
    property string debugWindowGeometryDatabaseKey: "__oxl_debug_window_geometry_" + title
    property bool restoreWindowGeometry: false
    property var debugWindowGeometry: restoreWindowGeometry ? __readGeometry() : ({})

    property bool keyboardVisible: false
    property real keyboardHeight: 0
    property list<QtObject> webObjects
    property WebObject webObject: WebObject {
        objectName: "webObject"
        title: typeof activeStack !== "undefined" && activeStack && activeStack.currentTitle !== undefined
               ? activeStack.currentTitle : gameWindowItem.title
    }
    property bool wasPausedBefore: false

    signal backButtonPressedGlobally(var event)
    signal keyPressedGlobally(var event)
    signal applicationPaused
    signal applicationResumed

    readonly property var __target: targetForResolutionChanges
    readonly property var __window: targetForResolutionChanges || Window.window

    function dp(value) { return density.dp(value) }
    function sp(value) { return density.sp(value) }
    function px(value) { return density.px(value) }
    function pixelToInches(pixel) { return density.pixelToInches(pixel) }
    function physicalPixels(pixel) { return density.physicalPixels(pixel) }

    function storeDebugWindowGeometry(map) {
        // Geometry values by name; a string or an array would add a key per character or item.
        if (!map || typeof map !== "object" || Array.isArray(map)) {
            console.warn("GameWindowItem: storeDebugWindowGeometry() needs an object of geometry "
                         + "values, not " + (map === null ? "null"
                                              : Array.isArray(map) ? "an array" : typeof map))
            return
        }
        var record = debugWindowGeometry || {}
        var changed = false
        for (var key in map) {
            if (record[key] !== map[key]) {
                record[key] = map[key]
                changed = true
            }
        }
        if (!changed)
            return
        debugWindowGeometry = record
        settings.setValue(debugWindowGeometryDatabaseKey, JSON.stringify(record))
    }

    function __removeDebugWindowGeometryKey(key) {
        var record = debugWindowGeometry || {}
        if (!(key in record))
            return
        delete record[key]
        debugWindowGeometry = record
        settings.setValue(debugWindowGeometryDatabaseKey, JSON.stringify(record))
    }

    function __readGeometry() {
        var text = settings.getValue(debugWindowGeometryDatabaseKey)
        if (typeof text !== "string")
            return {}
        try {
            var record = JSON.parse(text)
            return record && typeof record === "object" ? record : {}
        } catch (error) {
            return {}
        }
    }

    function menuItemWindowScale(item) {
        var target = __target || gameWindowItem
        var landscapeWindow = target.width > target.height
        var targetWidth = landscapeWindow ? item.resWidth : item.resHeight
        var targetHeight = landscapeWindow ? item.resHeight : item.resWidth
        var screen = Screen
        return Math.min(Math.round(screen.desktopAvailableWidth * 0.8) / targetWidth,
                        Math.round(screen.desktopAvailableHeight * 0.8) / targetHeight, 1.0)
    }

    function menuItemIsChecked(item) {
        if (maximized || fullscreen)
            return false
        var w = gameWindowItem.width, h = gameWindowItem.height
        var fits = (w === item.scaledWidth && h === item.scaledHeight)
                || (w === item.scaledHeight && h === item.scaledWidth)
        return fits && item === activeResolutionMenuItem
    }

    function menuItemTriggered(item) {
        var wasChecked = menuItemIsChecked(item)
        item.checked = Qt.binding(function () { return menuItemIsChecked(item) })
        if (wasChecked)
            return
        maximized = false
        item.windowScale = menuItemWindowScale(item)
        activeResolutionMenuItem = item
        uiScale = item.dpiFactor * item.windowScale
        updateDeclarativeViewWindowSize(item.scaledWidth, item.scaledHeight)
        updateSimulatedSafeAreaInsets()
    }

    function updateDeclarativeViewWindowSize(biggerSide, smallerSide) {
        var target = __target || gameWindowItem
        var landscapeWindow = gameWindowItem.width > gameWindowItem.height
        var newWidth = landscapeWindow ? biggerSide : smallerSide
        var newHeight = landscapeWindow ? smallerSide : biggerSide
        console.debug("GameWindow: changing resolution to", newWidth, "x", newHeight)
        var frameWidth = __target && __target.contentItem ? __target.width - __target.contentItem.width : 0
        var frameHeight = __target && __target.contentItem ? __target.height - __target.contentItem.height : 0
        fullscreen = false
        target.width = newWidth + frameWidth
        target.height = newHeight + frameHeight
    }

    function updateSimulatedSafeAreaInsets() {
        if (typeof nativeUtils.setSimulatedEdgeInset !== "function")
            return
        var title = activeResolutionMenuItem ? activeResolutionMenuItem.text : ""
        if (title.indexOf("iPhone X") >= 0 || title.indexOf("iPhone 1") >= 0) {
            if (portrait)
                nativeUtils.setSimulatedEdgeInset(dp(44), 0, dp(34), 0)
            else
                nativeUtils.setSimulatedEdgeInset(0, dp(44), dp(21), dp(44))
        } else {
            nativeUtils.setSimulatedEdgeInset(0, 0, 0, 0)
        }
    }

    function __refreshSafeArea() {
        if (nativeUtils.safeAreaInsets !== undefined && typeof nativeUtils.safeAreaInsetsChanged === "function")
            nativeUtils.safeAreaInsetsChanged(nativeUtils.safeAreaInsets)
    }

    onActiveSceneChanged: {
        if (activeScene && activeSceneFocusForcingEnabled)
            activeScene.forceActiveFocus()
    }
    onPortraitChanged: __refreshSafeArea()
    Component.onCompleted: __refreshSafeArea()

    DensityHelper {
        id: density
        uiScale: 1
    }

    FPSDisplay {
        visible: gameWindowItem.displayFpsEnabled
        color: gameWindowItem.displayFpsColor
    }

    Component {
        id: resolutionMenuItemDefault

        MenuItem {
            id: menuItem

            property int rowIndex: 0
            property real windowScale: 1.0
            property real resWidth: 0
            property real resHeight: 0
            readonly property real scaledWidth: Math.round(resWidth * windowScale)
            readonly property real scaledHeight: Math.round(resHeight * windowScale)
            property real dpiFactor: 1

            checkable: true
            enabled: !gameWindowItem.maximized && !gameWindowItem.fullscreen
            // Ctrl+1 ... Ctrl+9, then Ctrl+Shift+1 ... Ctrl+Shift+9 and Ctrl+Shift+0 for the rest:
            // shortcuts of two digits cannot be typed.
            shortcut: gameWindowItem.resolutionChangingWithKeysEnabled
                      ? gameWindowItem.__resolutionShortcut(rowIndex) : ""
            checked: gameWindowItem.menuItemIsChecked(menuItem)

            onCheckedChanged: {
                if (checked)
                    gameWindowItem.storeDebugWindowGeometry({ activeResolutionItem: rowIndex })
                else
                    gameWindowItem.__removeDebugWindowGeometryKey("activeResolutionItem")
            }
            onTriggered: gameWindowItem.menuItemTriggered(menuItem)
            Component.onCompleted: {
                var row = gameWindowItem.resolutionMenuItems[rowIndex]
                text = row.title
                resWidth = row.w
                resHeight = row.h
                dpiFactor = row.dpi / screenDpi * Screen.devicePixelRatio
            }
        }
    }

    // The last row gets Ctrl+1, as the table is shown in reverse order.
    function __resolutionShortcut(rowIndex) {
        var number = resolutionMenuItems.length - rowIndex
        return number <= 9 ? "Ctrl+" + number : "Ctrl+Shift+" + (number - 9) % 10
    }

    Connections {
        target: globalKeyForwarder
        function onPressed(event) {
            if (event.key === Qt.Key_Escape && gameWindowItem.shutdownAppWithEscapeKeyEnabled) {
                console.log("GameWindow: Escape pressed, quit application")
                event.accepted = true
                Qt.quit()
            }
            if (event.key === Qt.Key_Back) {
                gameWindowItem.backButtonPressedGlobally(event)
                if (gameWindowItem.backButtonAutoAcceptGlobally)
                    event.accepted = true
            }
            gameWindowItem.keyPressedGlobally(event)
        }
    }

    Connections {
        target: Qt.application
        function onStateChanged() {
            var state = Qt.application.state
            if (state === Qt.ApplicationActive) {
                if (gameWindowItem.wasPausedBefore) {
                    gameWindowItem.wasPausedBefore = false
                    gameWindowItem.applicationResumed()
                }
            } else if ((system.desktopPlatform && state === Qt.ApplicationInactive)
                       || (!system.desktopPlatform && state === Qt.ApplicationSuspended)) {
                gameWindowItem.wasPausedBefore = true
                gameWindowItem.applicationPaused()
            }
        }
    }

    Connections {
        target: Qt.inputMethod
        function onKeyboardRectangleChanged() {
            gameWindowItem.keyboardHeight = !Qt.inputMethod.visible ? 0
                : Qt.inputMethod.keyboardRectangle.height
                  + (Qt.platform.os === "android" && nativeUtils.safeAreaInsets
                     ? nativeUtils.safeAreaInsets.bottom : 0)
        }
        function onVisibleChanged() {
            gameWindowItem.keyboardVisible = Qt.inputMethod.visible
            if (!Qt.inputMethod.visible)
                gameWindowItem.keyboardHeight = 0
        }
    }
}
