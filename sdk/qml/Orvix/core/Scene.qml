import QtQuick 2.12

// A logical canvas of fixed size (480 x 320 by default, 320 x 480 in portrait), scaled by the
// scale mode and aligned into the game window, so that game coordinates are the same on every
// screen. It finds its game window by the name "gameWindow" in its scope.
Item {
    id: scene

    property bool backButtonAutoAccept: true
    property bool backButtonSimulationEnabled: system.desktopPlatform
    property int gridSize: 16
    property string sceneAlignmentX: "center"
    property string sceneAlignmentY: "center"
    property string scaleMode: sceneGameWindow && sceneGameWindow.scaleMode !== undefined
                               ? sceneGameWindow.scaleMode : ""
    property bool useSafeArea: true

    property var sceneGameWindow: typeof gameWindow !== "undefined" && gameWindow ? gameWindow : null
    property var sceneGameWindowContent: sceneGameWindow
                                         ? (sceneGameWindow.contentItem || sceneGameWindow) : null

    // Assigned by the scale computation only; 1 while no game window content is known.
    property real xScaleForScene: 1
    property real yScaleForScene: 1
    readonly property real contentScale: xScaleForScene

    readonly property alias gameWindowAnchorItem: gameWindowAnchor
    readonly property alias fullWindowAnchorItem: fullWindowAnchor

    property real uiScale: sceneGameWindow && sceneGameWindow.uiScale !== undefined
                           ? sceneGameWindow.uiScale : (system.desktopPlatform ? 2 : 1)
    property real spScale: 1
    property real dpScale: 1

    signal backButtonPressed

    width: __landscapeInScope() ? defaultSceneWidth : defaultSceneHeight
    height: __landscapeInScope() ? defaultSceneHeight : defaultSceneWidth
    visible: opacity !== 0
    enabled: visible
    transform: Scale {
        origin.x: 0
        origin.y: 0
        xScale: scene.xScaleForScene
        yScale: scene.yScaleForScene
    }

    function dp(value) { return density.dp(value) }
    function sp(value) { return density.sp(value) }
    function pixelToInches(pixel) { return density.pixelToInches(pixel) }
    function physicalPixels(pixel) { return density.physicalPixels(pixel) }

    function fromGameWindowPixel(pixel) { return pixel / xScaleForScene }
    function toGameWindowPixel(pixel) { return pixel * xScaleForScene }

    // The safe-area insets of the native utilities, all zero where there are none.
    readonly property var __insets: {
        var insets = typeof nativeUtils !== "undefined" && nativeUtils ? nativeUtils.safeAreaInsets : undefined
        return {
            top: insets && insets.top ? insets.top : 0,
            left: insets && insets.left ? insets.left : 0,
            bottom: insets && insets.bottom ? insets.bottom : 0,
            right: insets && insets.right ? insets.right : 0
        }
    }
    readonly property real __windowWidth: sceneGameWindowContent ? sceneGameWindowContent.width : 0
    readonly property real __windowHeight: sceneGameWindowContent ? sceneGameWindowContent.height : 0
    readonly property real __availableWidth: __windowWidth
                                             - (useSafeArea ? __insets.left + __insets.right : 0)
    readonly property real __availableHeight: __windowHeight
                                              - (useSafeArea ? __insets.top + __insets.bottom : 0)

    // The room for the scene in the window content as it is at this moment. The scale and the
    // position read these, not the bindings above: while the window lays out, a handler below can
    // run before those bindings have followed the content's latest size.
    function __roomWidth() {
        return (sceneGameWindowContent ? sceneGameWindowContent.width : 0)
                - (useSafeArea ? __insets.left + __insets.right : 0)
    }
    function __roomHeight() {
        return (sceneGameWindowContent ? sceneGameWindowContent.height : 0)
                - (useSafeArea ? __insets.top + __insets.bottom : 0)
    }

    // The window content is known once it has room to show the scene in: a window that is not
    // laid out yet has a content item of no size (or less, by its menu bar).
    function __windowContentKnown() {
        return !!sceneGameWindowContent && __roomWidth() > 0 && __roomHeight() > 0
    }

    // "landscape" of the enclosing scope (a window or an item around the scene); unknown counts
    // as landscape, and so does the orientation of a game window whose content is not known yet.
    function __landscapeInScope() {
        if (sceneGameWindowContent && !__windowContentKnown())
            return true
        return typeof landscape === "undefined" || landscape === undefined || !!landscape
    }

    function __updateScale() {
        if (!__windowContentKnown() || width <= 0 || height <= 0) {
            xScaleForScene = 1
            yScaleForScene = 1
            return
        }
        var rx = __roomWidth() / width
        var ry = __roomHeight() / height
        switch (scaleMode) {
        case "letterbox":
            xScaleForScene = yScaleForScene = Math.min(rx, ry)
            break
        case "zoomEven":
        case "zoomToBiggerSide":
            xScaleForScene = yScaleForScene = Math.max(rx, ry)
            break
        case "zoomStretch":
        case "zoomNonUniform":
            xScaleForScene = rx
            yScaleForScene = ry
            break
        case "none":
        case "":
            xScaleForScene = yScaleForScene = 1
            break
        default:
            console.debug("ERROR: unknown scaleMode:", scaleMode)
        }
    }

    function __updatePosition() {
        if (!__windowContentKnown()) {
            x = 0
            y = 0
            return
        }
        var freeWidth = __roomWidth() - width * xScaleForScene
        var freeHeight = __roomHeight() - height * yScaleForScene
        var newX = useSafeArea ? __insets.left : 0
        var newY = useSafeArea ? __insets.top : 0
        if (sceneAlignmentX === "center")
            newX += freeWidth / 2
        else if (sceneAlignmentX === "right")
            newX += freeWidth
        else if (sceneAlignmentX !== "left")
            console.debug("ASSERT: undefined sceneAlignmentX:", sceneAlignmentX)
        if (sceneAlignmentY === "center")
            newY += freeHeight / 2
        else if (sceneAlignmentY === "bottom")
            newY += freeHeight
        else if (sceneAlignmentY !== "top")
            console.debug("ASSERT: undefined sceneAlignmentY:", sceneAlignmentY)
        x = newX
        y = newY
    }

    function __update() {
        __updateScale()
        __updatePosition()
    }

    onScaleModeChanged: __update()
    onSceneGameWindowContentChanged: __update()
    on__AvailableWidthChanged: __update()
    on__AvailableHeightChanged: __update()
    onWidthChanged: __update()
    onHeightChanged: __update()
    onXScaleForSceneChanged: __updatePosition()
    onYScaleForSceneChanged: __updatePosition()
    onSceneAlignmentXChanged: __updatePosition()
    onSceneAlignmentYChanged: __updatePosition()
    on__InsetsChanged: __update()
    Component.onCompleted: __update()

    Keys.onPressed: {
        if (event.key === Qt.Key_Backspace && backButtonSimulationEnabled) {
            event.accepted = true
            backButtonPressed()
        } else if (event.key === Qt.Key_Back && backButtonAutoAccept) {
            console.log("Scene: now setting accepted property of the Qt.Key_Back key event to true, "
                        + "to prevent app shutdown on Android; you can disable this default "
                        + "behavior by setting backButtonAutoAccept to false")
            event.accepted = true
            backButtonPressed()
        }
    }

    DensityHelper {
        id: density
        uiScale: scene.uiScale
        spScale: scene.spScale
        dpScale: scene.dpScale
        uiScale2: 1 / scene.xScaleForScene
    }

    // The whole window in scene coordinates. Both anchor items are direct children of the
    // scene, so that the scene's own children can anchor to them.
    Item {
        id: fullWindowAnchor
        x: -scene.x / scene.xScaleForScene
        y: -scene.y / scene.yScaleForScene
        width: scene.__windowWidth / scene.xScaleForScene
        height: scene.__windowHeight / scene.yScaleForScene
    }

    // The window minus the safe-area insets, in scene coordinates.
    Item {
        id: gameWindowAnchor
        anchors.fill: fullWindowAnchor
        anchors.leftMargin: scene.__insets.left / scene.xScaleForScene
        anchors.rightMargin: scene.__insets.right / scene.xScaleForScene
        anchors.topMargin: scene.__insets.top / scene.yScaleForScene
        anchors.bottomMargin: scene.__insets.bottom / scene.yScaleForScene
    }
}
