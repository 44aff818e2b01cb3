import QtQuick 2.12
import OrvixApps 1.0
import OrvixApps 1.0 as Apps
import "layering.js" as Layering

// A general overlay over the app window for an item, a component, a QML file or inline
// children, over a darkened background.
Item {
    id: overlay

    readonly property bool isOpen: __open
    readonly property bool isAnimating: isOpening || isClosing
    readonly property bool isOpening: __opening
    readonly property bool isClosing: __closing
    property bool keepBackgroundVisible: false
    property var sourceItem: null
    property url sourceUrl: ""
    readonly property alias contentItem: contentArea
    readonly property Item item: __instance ? __instance
                                            : __reparented ? __reparented
                                                           : inlineContainer.children.length > 0 ? inlineContainer : null
    default property alias sourceItems: inlineContainer.data
    property Item backgroundItem: Rectangle { color: overlay.backgroundColor }
    property color backgroundColor: Theme.dialog.overlayColor
    property bool blockBackground: true
    property bool closeOnBackgroundClick: true
    property bool closeWithBackButton: closeOnBackgroundClick
    property bool useSafeArea: true
    property bool useLocalViewArea: false
    property int backgroundAnimationDuration: 150
    property int animationDuration: 150
    property Animation openAnimation: NumberAnimation {
        property: "opacity"; from: 0; to: 1; duration: overlay.animationDuration
    }
    property Animation closeAnimation: NumberAnimation {
        property: "opacity"; to: 0; duration: overlay.animationDuration
    }
    property Animation backgroundOpenAnimation: NumberAnimation {
        property: "opacity"; from: 0; to: 1; duration: overlay.backgroundAnimationDuration
    }
    property Animation backgroundCloseAnimation: NumberAnimation {
        property: "opacity"; to: 0; duration: overlay.backgroundAnimationDuration
    }

    signal opening
    signal closing(bool keepBackground)
    signal opened
    signal closed
    signal itemWillDestroy
    signal backgroundClicked

    function open() {
        if (__open || __opening)
            return
        Qt.callLater(__doOpen)
    }

    function close(keepBackground) {
        if (!(__open || __opening) || __closing)
            return
        __keepRequest = keepBackground === undefined ? keepBackgroundVisible : !!keepBackground
        Qt.callLater(__doClose)
    }

    function setSource(source, properties) {
        __sourceProperties = properties || {}
        // A component or an item; anything else names a QML file.
        var isObject = !!source && typeof source === "object"
        if (isObject && (typeof source.createObject === "function" || source.children !== undefined))
            sourceItem = source
        else
            sourceUrl = source || ""

    }

    property bool __open: false
    property bool __opening: false
    property bool __closing: false
    property bool __backgroundKept: false
    property bool __keepRequest: false
    property var __sourceProperties: ({})
    property Component __component: null
    property Item __instance: null
    property Item __reparented: null
    property Item __reparentedFrom: null
    property Item __declaredParent: null
    property rect __localArea: Qt.rect(0, 0, 0, 0)
    readonly property var __window: Layering.application(null, Theme)
    readonly property bool __showsInline: !__component && !__reparented

    function __insets() {
        var none = { left: 0, top: 0, right: 0, bottom: 0 }
        if (!useSafeArea || !Theme._nativeUtilsAvailable)
            return none
        var insets = nativeUtils.safeAreaInsets
        return { left: insets.left, top: insets.top, right: insets.right, bottom: insets.bottom }
    }

    function __updateArea() {
        if (useLocalViewArea && __declaredParent && parent) {
            var origin = __declaredParent.mapToItem(parent, 0, 0)
            __localArea = Qt.rect(origin.x, origin.y, __declaredParent.width, __declaredParent.height)
        }
    }

    function __sourceChanged() {
        Qt.callLater(__applySource)
    }

    function __applySource() {
        if (__reparented) {
            __reparented.parent = __reparentedFrom
            __reparented = null
            __reparentedFrom = null
        }
        __component = null
        if (sourceUrl.toString() !== "") {
            var component = Qt.createComponent(sourceUrl, Component.Asynchronous)
            if (component.status === Component.Loading)
                component.statusChanged.connect(function () { overlay.__componentLoaded(component) })
            else
                __componentLoaded(component)
        } else if (sourceItem && typeof sourceItem.createObject === "function") {
            __component = sourceItem
        } else if (sourceItem) {
            __reparentedFrom = sourceItem.parent
            __reparented = sourceItem
            sourceItem.parent = contentArea
        }
    }

    function __componentLoaded(component) {
        if (component.status === Component.Error)
            console.warn("Error loading component:", component.errorString())
        else if (component.status === Component.Ready && component.url === sourceUrl)
            __component = component
    }

    function __doOpen() {
        if (__open || __opening)
            return
        if (__closing)
            __finishClose()
        if (__component && !__instance) {
            __instance = __component.createObject(contentArea, __sourceProperties)
            if (!__instance)
                console.warn("Error loading component:", __component.errorString())
        }
        __updateArea()
        Layering.pushModal(__window, overlay)
        Layering.raise(overlay)
        __opening = true
        contentArea.visible = true
        __run(openAnimation, contentArea)
        if (!__backgroundKept)
            __run(backgroundOpenAnimation, backgroundSlot)
        __backgroundKept = false
        opening()
        __animationsChanged()
    }

    function __doClose() {
        if (!(__open || __opening) || __closing)
            return
        var keep = __keepRequest
        __stop(openAnimation)
        __stop(backgroundOpenAnimation)
        Layering.removeModal(__window, overlay)
        __opening = false
        __closing = true
        __backgroundKept = keep
        __run(closeAnimation, contentArea)
        if (!keep)
            __run(backgroundCloseAnimation, backgroundSlot)
        closing(keep)
        __animationsChanged()
    }

    function __finishClose() {
        __stop(closeAnimation)
        __stop(backgroundCloseAnimation)
        if (__instance) {
            itemWillDestroy()
            __instance.destroy()
            __instance = null
        }
        z = 0
        __closing = false
        __open = false
        contentArea.visible = false
        contentArea.opacity = 1
        backgroundSlot.opacity = 1
        closed()
    }

    function __run(animation, defaultTarget) {
        if (!animation)
            return
        if (animation.target !== undefined && !animation.target)
            animation.target = defaultTarget
        animation.restart()
    }

    function __stop(animation) {
        if (animation && animation.running)
            animation.stop()
    }

    function __running(animation) {
        return !!animation && animation.running
    }

    function __animationsChanged() {
        if (__opening && !__running(openAnimation) && !__running(backgroundOpenAnimation)) {
            __opening = false
            __open = true
            opened()
        } else if (__closing && !__running(closeAnimation) && !__running(backgroundCloseAnimation)) {
            __finishClose()
        }
    }

    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    visible: __open || __opening || __closing || __backgroundKept

    onSourceItemChanged: {
        if (sourceItem && sourceUrl.toString() !== "")
            sourceUrl = ""
        __sourceChanged()
    }
    onSourceUrlChanged: {
        if (sourceUrl.toString() !== "" && sourceItem)
            sourceItem = null
        __sourceChanged()
    }
    onUseSafeAreaChanged: {
        if (useSafeArea)
            useLocalViewArea = false
    }
    onUseLocalViewAreaChanged: {
        if (useLocalViewArea)
            useSafeArea = false
        __updateArea()
    }
    onBackgroundItemChanged: __placeBackground()

    function __placeBackground() {
        if (backgroundItem) {
            backgroundItem.parent = backgroundSlot
            backgroundItem.anchors.fill = backgroundSlot
        }
    }
    onWidthChanged: __updateArea()
    onHeightChanged: __updateArea()

    Component.onCompleted: {
        __applySource()
        __declaredParent = parent
        var area = Layering.contentArea(__window)
        if (area && parent !== area)
            parent = area
        __placeBackground()
    }
    Component.onDestruction: Layering.removeModal(__window, overlay)

    Connections {
        target: overlay.__window
        ignoreUnknownSignals: true
        function onBackButtonPressedGlobally(event) {
            var dialogAbove = Layering.dialogOpen(Apps.InputDialog, Apps.PictureViewer)
            if (Layering.takeBackButton(overlay.__window, overlay, event, overlay.isAnimating, dialogAbove)
                    && overlay.closeWithBackButton)
                overlay.close()
        }
    }

    Connections {
        target: overlay.openAnimation
        ignoreUnknownSignals: true
        function onRunningChanged() { overlay.__animationsChanged() }
    }
    Connections {
        target: overlay.closeAnimation
        ignoreUnknownSignals: true
        function onRunningChanged() { overlay.__animationsChanged() }
    }
    Connections {
        target: overlay.backgroundOpenAnimation
        ignoreUnknownSignals: true
        function onRunningChanged() { overlay.__animationsChanged() }
    }
    Connections {
        target: overlay.backgroundCloseAnimation
        ignoreUnknownSignals: true
        function onRunningChanged() { overlay.__animationsChanged() }
    }

    Item {
        id: backgroundSlot
        anchors.fill: parent
    }

    MouseArea {
        anchors.fill: parent
        enabled: overlay.blockBackground
        onClicked: {
            overlay.backgroundClicked()
            if (overlay.closeOnBackgroundClick)
                overlay.close()
        }
    }

    Item {
        id: contentArea

        readonly property var insets: overlay.useSafeArea ? overlay.__insets() : null

        x: overlay.useLocalViewArea ? overlay.__localArea.x : insets ? insets.left : 0
        y: overlay.useLocalViewArea ? overlay.__localArea.y : insets ? insets.top : 0
        width: overlay.useLocalViewArea ? overlay.__localArea.width
                                        : overlay.width - (insets ? insets.left + insets.right : 0)
        height: overlay.useLocalViewArea ? overlay.__localArea.height
                                         : overlay.height - (insets ? insets.top + insets.bottom : 0)
        visible: false

        // Taps on the shown content stay in it.
        MouseArea {
            readonly property Item shown: overlay.item
            readonly property rect bounds: !shown ? Qt.rect(0, 0, 0, 0)
                                           : shown === inlineContainer
                                             ? inlineContainer.childrenRect
                                             : Qt.rect(shown.x, shown.y, shown.width, shown.height)
            x: bounds.x
            y: bounds.y
            width: bounds.width
            height: bounds.height
            z: -1
        }

        Item {
            id: inlineContainer
            anchors.fill: parent
            visible: overlay.__showsInline
        }
    }
}
