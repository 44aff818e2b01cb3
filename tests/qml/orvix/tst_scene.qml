import QtQuick 2.12
import QtTest 1.12
import Zento 3.0

// Scenes scaled and aligned into a game window of 960 x 800, checked by mapping their corners
// into the window.
TestCase {
    id: testCase
    name: "Scene"
    when: windowShown
    // Shown, so that its scene is visible, enabled and receives keys.
    visible: true
    width: 960
    height: 800

    property var window: null

    // A scene whose game window is an item of the test's own window, so that it gets key events.
    Item {
        id: gameWindow
        width: 960
        height: 800
        property string scaleMode: "letterbox"
        property real uiScale: 2

        Scene {
            id: keyScene
            focus: true
        }
    }

    // A game window item whose size a test sets: a window content that is not laid out yet.
    Item {
        id: unsizedWindow
        property string scaleMode: "letterbox"
        property var gameWindow: unsizedWindow
        visible: false

        Scene {
            id: unsizedScene
            // Found through the item's "gameWindow", as a scene finds a window's.
            sceneGameWindow: unsizedWindow
        }
    }

    SignalSpy {
        id: backSpy
        target: keyScene
        signalName: "backButtonPressed"
    }

    function createWindow(width, height, file) {
        var component = Qt.createComponent(file || "data/SceneWindow.qml")
        compare(component.status, Component.Ready, component.errorString())
        window = component.createObject(null)
        verify(window)
        tryVerify(function () { return window.isCompleted && window.contentItem.width > 0 })
        window.setScreenSize(width || 960, height || 800)
        tryCompare(window.contentItem, "width", width || 960)
        tryCompare(window.contentItem, "height", height || 800)
        return window
    }

    function cleanup() {
        if (window) {
            window.destroy()
            window = null
        }
        nativeUtils.setSimulatedEdgeInset(0, 0, 0, 0)
        wait(0)
    }

    // The item's rectangle in the window, relative to the window's content area.
    function inWindow(item) {
        var origin = window.contentItem.mapToItem(null, 0, 0)
        var topLeft = item.mapToItem(null, 0, 0)
        var bottomRight = item.mapToItem(null, item.width, item.height)
        return { x: topLeft.x - origin.x, y: topLeft.y - origin.y,
                 width: bottomRight.x - topLeft.x, height: bottomRight.y - topLeft.y }
    }

    function test_scaleModes_data() {
        return [
            { tag: "letterbox", mode: "letterbox", sx: 2, sy: 2,
              rect: { x: 0, y: 80, width: 960, height: 640 } },
            { tag: "zoomToBiggerSide", mode: "zoomToBiggerSide", sx: 2.5, sy: 2.5,
              rect: { x: -120, y: 0, width: 1200, height: 800 } },
            { tag: "zoomEven", mode: "zoomEven", sx: 2.5, sy: 2.5,
              rect: { x: -120, y: 0, width: 1200, height: 800 } },
            { tag: "zoomNonUniform", mode: "zoomNonUniform", sx: 2, sy: 2.5,
              rect: { x: 0, y: 0, width: 960, height: 800 } },
            { tag: "zoomStretch", mode: "zoomStretch", sx: 2, sy: 2.5,
              rect: { x: 0, y: 0, width: 960, height: 800 } },
            { tag: "none", mode: "none", sx: 1, sy: 1,
              rect: { x: 240, y: 240, width: 480, height: 320 } },
        ]
    }

    function test_scaleModes(data) {
        createWindow()
        window.scaleMode = data.mode
        var scene = window.scene
        compare(scene.scaleMode, data.mode)
        compare(scene.width, 480)
        compare(scene.height, 320)
        compare(scene.xScaleForScene, data.sx)
        compare(scene.yScaleForScene, data.sy)
        compare(scene.contentScale, data.sx)
        compare(inWindow(scene), data.rect)
        // A child drawn at scene coordinates lands scaled in the window.
        compare(inWindow(window.marker), { x: data.rect.x + 10 * data.sx, y: data.rect.y + 20 * data.sy,
                                           width: 30 * data.sx, height: 40 * data.sy })
        // The whole window in scene coordinates, whatever the mode.
        compare(inWindow(scene.fullWindowAnchorItem), { x: 0, y: 0, width: 960, height: 800 })
        compare(inWindow(scene.gameWindowAnchorItem), { x: 0, y: 0, width: 960, height: 800 })
        compare(scene.toGameWindowPixel(10), 10 * data.sx)
        compare(scene.fromGameWindowPixel(10 * data.sx), 10)
    }

    function test_alignment_data() {
        return [
            { tag: "left top", alignX: "left", alignY: "top", mode: "letterbox", x: 0, y: 0 },
            { tag: "right bottom", alignX: "right", alignY: "bottom", mode: "letterbox", x: 0, y: 160 },
            { tag: "left, wider scene", alignX: "left", alignY: "center", mode: "zoomToBiggerSide", x: 0, y: 0 },
            { tag: "right, wider scene", alignX: "right", alignY: "center", mode: "zoomToBiggerSide", x: -240, y: 0 },
        ]
    }

    function test_alignment(data) {
        createWindow()
        window.scaleMode = data.mode
        window.scene.sceneAlignmentX = data.alignX
        window.scene.sceneAlignmentY = data.alignY
        var rect = inWindow(window.scene)
        compare(rect.x, data.x)
        compare(rect.y, data.y)
        compare(inWindow(window.scene.fullWindowAnchorItem), { x: 0, y: 0, width: 960, height: 800 })
    }

    function test_resizedWindowRescales() {
        createWindow()
        window.setScreenSize(480, 800)
        tryCompare(window.contentItem, "height", 800)
        tryCompare(window.contentItem, "width", 480)
        // A portrait window: the scene turns to 320 x 480 and fills the width.
        compare(window.scene.width, 320)
        compare(window.scene.height, 480)
        compare(window.scene.xScaleForScene, 1.5)
        compare(inWindow(window.scene), { x: 0, y: 40, width: 480, height: 720 })
    }

    // A window content of no size, or less (a window not laid out yet, less its menu bar):
    // scale 1 at the origin, and landscape; the first real size scales the scene.
    function test_contentWithoutRoom_data() {
        return [
            { tag: "0 x 0", width: 0, height: 0 },
            { tag: "0 x -21", width: 0, height: -21 },
            { tag: "960 x 0", width: 960, height: 0 },
            { tag: "-5 x 800", width: -5, height: 800 },
            { tag: "0 x 779", width: 0, height: 779 },
        ]
    }

    function test_contentWithoutRoom(data) {
        unsizedWindow.width = data.width
        unsizedWindow.height = data.height
        compare(unsizedScene.xScaleForScene, 1)
        compare(unsizedScene.yScaleForScene, 1)
        compare(unsizedScene.x, 0)
        compare(unsizedScene.y, 0)
        compare(unsizedScene.width, 480)
        compare(unsizedScene.height, 320)
        unsizedWindow.width = 960
        unsizedWindow.height = 800
        compare(unsizedScene.xScaleForScene, 2)
        compare(unsizedScene.yScaleForScene, 2)
        compare(unsizedScene.y, 80)
    }

    // A game window made at run time, shown at once at 960 x 800: while its content has no
    // size yet the scene keeps the scale 1, no scale is ever negative or zero, and it ends laid
    // out as a window declared in the project (content below the debug menu bar, scene centred).
    function test_windowMadeAtRunTime_data() {
        return [
            { tag: "component" },
            { tag: "createQmlObject" },
        ]
    }

    function test_windowMadeAtRunTime(data) {
        var properties = { width: 960, height: 800, visible: true }
        if (data.tag === "component") {
            var component = Qt.createComponent("data/RecordingSceneWindow.qml")
            compare(component.status, Component.Ready, component.errorString())
            window = component.createObject(null, properties)
        } else {
            window = Qt.createQmlObject("import \"data\"\nRecordingSceneWindow { width: 960; "
                                        + "height: 800; visible: true }", testCase,
                                        Qt.resolvedUrl("madeAtRunTime.qml"))
        }
        verify(window)
        tryVerify(function () { return window.contentItem.width === 960
                                       && window.contentItem.height > 700 }, 5000,
                  "content " + window.contentItem.width + " x " + window.contentItem.height)
        var contentHeight = window.contentItem.height
        compare(window.contentItem.height + (window.menuBar ? window.menuBar.__contentItem.height : 0),
                800)
        var scene = window.scene
        compare(scene.width, 480)
        compare(scene.height, 320)
        compare(scene.xScaleForScene, 2)
        compare(scene.yScaleForScene, 2)
        compare(inWindow(scene), { x: 0, y: (contentHeight - 640) / 2, width: 960, height: 640 })
        for (var i = 0; i < window.scales.length; ++i) {
            var taken = window.scales[i]
            var text = JSON.stringify(taken)
            verify(taken.scale > 0, text)
            if (taken.contentWidth <= 0 || taken.contentHeight <= 0)
                compare(taken.scale, 1, text)
        }
    }

    // The safe area: the scene fits into the window minus the insets; the game window anchor
    // item covers just that area.
    function test_safeArea() {
        createWindow()
        nativeUtils.setSimulatedEdgeInset(10, 20, 30, 40)
        var scene = window.scene
        // Available 900 x 760: scale min(1.875, 2.375).
        compare(scene.xScaleForScene, 1.875)
        compare(inWindow(scene), { x: 20, y: 10 + (760 - 600) / 2, width: 900, height: 600 })
        compare(inWindow(scene.fullWindowAnchorItem), { x: 0, y: 0, width: 960, height: 800 })
        compare(inWindow(scene.gameWindowAnchorItem), { x: 20, y: 10, width: 900, height: 760 })
        scene.useSafeArea = false
        compare(scene.xScaleForScene, 2)
        compare(inWindow(scene), { x: 0, y: 80, width: 960, height: 640 })
        compare(inWindow(scene.gameWindowAnchorItem), { x: 20, y: 10, width: 900, height: 760 })
    }

    // A game's heads-up display: children of the scene anchored to the edges and the centre of
    // either anchor item, in every scale mode, with and without a safe area. Whatever the mode,
    // the full window item covers the window and the game window item the window less the
    // insets; a child of 20 x 10 scene units is scaled with the scene.
    function test_childrenAnchoredToWindow_data() {
        // Window 960 x 800; with insets (top 10, left 20, bottom 30, right 40) the room is
        // 900 x 760.
        var insets = { top: 10, left: 20, bottom: 30, right: 40 }
        return [
            { tag: "letterbox", mode: "letterbox", sx: 2, sy: 2 },
            { tag: "zoomToBiggerSide", mode: "zoomToBiggerSide", sx: 2.5, sy: 2.5 },
            { tag: "zoomEven", mode: "zoomEven", sx: 2.5, sy: 2.5 },
            { tag: "zoomNonUniform", mode: "zoomNonUniform", sx: 2, sy: 2.5 },
            { tag: "zoomStretch", mode: "zoomStretch", sx: 2, sy: 2.5 },
            { tag: "none", mode: "none", sx: 1, sy: 1 },
            { tag: "no mode", mode: "", sx: 1, sy: 1 },
            { tag: "letterbox, safe area", mode: "letterbox", insets: insets, sx: 1.875, sy: 1.875 },
            { tag: "zoomToBiggerSide, safe area", mode: "zoomToBiggerSide", insets: insets,
              sx: 2.375, sy: 2.375 },
            { tag: "zoomNonUniform, safe area", mode: "zoomNonUniform", insets: insets,
              sx: 1.875, sy: 2.375 },
            { tag: "none, safe area", mode: "none", insets: insets, sx: 1, sy: 1 },
            { tag: "letterbox, safe area not used", mode: "letterbox", insets: insets,
              useSafeArea: false, sx: 2, sy: 2 },
        ]
    }

    function test_childrenAnchoredToWindow(data) {
        zentoTest.clearWarnings()
        createWindow(960, 800, "data/AnchoredSceneWindow.qml")
        var scene = window.scene
        if (data.useSafeArea === false)
            scene.useSafeArea = false
        window.scaleMode = data.mode
        var insets = data.insets || { top: 0, left: 0, bottom: 0, right: 0 }
        nativeUtils.setSimulatedEdgeInset(insets.top, insets.left, insets.bottom, insets.right)
        compare(scene.xScaleForScene, data.sx)
        compare(scene.yScaleForScene, data.sy)

        var areas = [
            { name: "full window", markers: window.fullWindowMarkers,
              rect: { x: 0, y: 0, width: 960, height: 800 } },
            { name: "game window", markers: window.gameWindowMarkers,
              rect: { x: insets.left, y: insets.top, width: 960 - insets.left - insets.right,
                      height: 800 - insets.top - insets.bottom } },
        ]
        var w = 20 * data.sx
        var h = 10 * data.sy
        for (var i = 0; i < areas.length; ++i) {
            var r = areas[i].rect
            var markers = areas[i].markers
            var name = areas[i].name
            compare(inWindow(markers.fill), r, name + " filled")
            compare(inWindow(markers.topRight), { x: r.x + r.width - w, y: r.y, width: w, height: h },
                    name + " top right")
            compare(inWindow(markers.bottomLeft), { x: r.x, y: r.y + r.height - h, width: w, height: h },
                    name + " bottom left")
            // Centred, an item lies on whole scene units.
            var centre = inWindow(markers.centre)
            fuzzyCompare(centre.x, r.x + (r.width - w) / 2, data.sx / 2, name + " centre x")
            fuzzyCompare(centre.y, r.y + (r.height - h) / 2, data.sy / 2, name + " centre y")
            compare(centre.width, w, name + " centre width")
            compare(centre.height, h, name + " centre height")
        }
        var anchorWarnings = zentoTest.warnings().filter(function (line) {
            return line.indexOf("Cannot anchor") !== -1
        })
        compare(anchorWarnings, [])
    }

    function test_unknownModeKeepsScale() {
        createWindow()
        window.scaleMode = "bogus"
        compare(window.scene.xScaleForScene, 2)
    }

    // Inside a scene of scale 2 a size in dp is half of the game window's, so that it ends up
    // the same on screen; the window's dp() follows its active scene.
    function test_densityInsideScene() {
        createWindow()
        var scene = window.scene
        compare(scene.xScaleForScene, 2)
        compare(scene.uiScale, window.uiScale)
        compare(scene.dp(10), window.gameWindow.dp(10) / 2)
        compare(scene.sp(10), window.gameWindow.sp(10) / 2)
        compare(window.dp(10), scene.dp(10))
        compare(window.sp(10), scene.sp(10))
        compare(scene.physicalPixels(10), window.gameWindow.physicalPixels(10) / 2)
        window.activeScene = null
        compare(window.dp(10), window.gameWindow.dp(10))
    }

    function test_visibility() {
        createWindow()
        var scene = window.scene
        verify(scene.visible)
        verify(scene.enabled)
        scene.opacity = 0
        verify(!scene.visible)
        verify(!scene.enabled)
        scene.opacity = 0.1
        verify(scene.visible)
    }

    function test_backspaceSimulatesBack() {
        keyScene.forceActiveFocus()
        backSpy.clear()
        keyClick(Qt.Key_Backspace)
        compare(backSpy.count, 1)
        keyScene.backButtonSimulationEnabled = false
        keyClick(Qt.Key_Backspace)
        compare(backSpy.count, 1)
        keyScene.backButtonSimulationEnabled = true
    }

    function test_backKeyAccepted() {
        keyScene.forceActiveFocus()
        backSpy.clear()
        keyClick(Qt.Key_Back)
        compare(backSpy.count, 1)
        keyScene.backButtonAutoAccept = false
        keyClick(Qt.Key_Back)
        compare(backSpy.count, 1)
        keyScene.backButtonAutoAccept = true
    }

    function test_sceneFindsItemNamedGameWindow() {
        compare(keyScene.sceneGameWindow, gameWindow)
        compare(keyScene.sceneGameWindowContent, gameWindow)
        compare(keyScene.xScaleForScene, 2)
        compare(keyScene.uiScale, 2)
        compare(keyScene.y, 80)
    }
}
