import QtQuick 2.12
import OrvixApps 1.0
import "../controls/layering.js" as Layering
import "../utils" as Utils

// A panel that slides in from the left or right edge: dragged in from an edge strip, closed by
// a drag, a click outside or the back button; kept open and minified to its icons on demand.
Item {
    id: drawer

    default property alias content: contentContainer.data
    property bool keepOpen: false
    property bool minifyEnabled: false
    property bool minified: minifyEnabled && keepOpen
    property bool overlayHidden: false
    property bool openAtStart: false
    property real slideInDist: Theme.dp(36)
    property real slideInStartY: 0
    readonly property bool isOpen: __open
    readonly property int drawerPositionLeft: 1
    readonly property int drawerPositionRight: 2
    property int drawerPosition: drawerPositionLeft

    signal opening
    signal closing

    property bool __open: false
    property bool __animated: false
    readonly property bool __left: drawerPosition !== drawerPositionRight
    readonly property real __parentWidth: parent ? parent.width : 0
    readonly property real __openX: __left ? 0 : __parentWidth - width
    readonly property real __closedX: __left ? -width : __parentWidth
    readonly property real __shownWidth: __left ? x + width : __parentWidth - x
    // Set by the edge strip's drag before the drawer settles, so that the settling slides.
    property bool __edgeDragging: false
    readonly property bool __dragging: dragArea.drag.active || __edgeDragging

    width: minified && keepOpen ? Theme.dp(50) : Theme.dp(240)
    height: parent ? parent.height : 0
    x: __positionRule
    z: 10

    readonly property real __positionRule: __open ? __openX : __closedX

    Behavior on width {
        NumberAnimation { duration: 300; easing.type: Easing.OutCubic }
    }
    Behavior on x {
        enabled: drawer.__animated && !drawer.__dragging
        NumberAnimation { duration: 300; easing.type: Easing.OutCubic }
    }

    function open() {
        if (!enabled || __open)
            return false
        __open = true
        __bindPosition()
        return true
    }

    function close() {
        if (!__open || keepOpen)
            return false
        __open = false
        __bindPosition()
        return true
    }

    function toggle() {
        if (minifyEnabled && keepOpen)
            minified = !minified
        else if (__open)
            close()
        else
            open()
    }

    function __bindPosition() {
        x = Qt.binding(function () { return drawer.__positionRule })
    }

    // After a drag: the drawer goes to its other position when it would get there within half
    // a second at the speed it had (timeToOther, read while the drag lasted: the measurement is
    // at rest once the drag ends), else it opens when more than half of it shows.
    function __settle(timeToOther) {
        if (timeToOther > 0 && timeToOther < 0.5)
            __open = !__open
        else
            __open = __shownWidth > width / 2
        __bindPosition()
    }

    function __timeToOther() {
        return velocity.timeUntil(__open ? __closedX : __openX)
    }

    function __recomputeMinified() {
        minified = minifyEnabled && keepOpen
    }

    on__OpenChanged: {
        if (__open)
            opening()
        else
            closing()
    }
    onKeepOpenChanged: {
        __recomputeMinified()
        if (keepOpen)
            open()
        else
            close()
    }
    onMinifyEnabledChanged: __recomputeMinified()

    Component.onCompleted: {
        if (openAtStart || keepOpen)
            __open = true
        animationStart.start()
    }

    Connections {
        target: Theme
        function onPlatformChanged() { drawer.__recomputeMinified() }
    }

    Connections {
        target: Theme.app
        ignoreUnknownSignals: true
        function onBackButtonPressedGlobally(event) {
            // Dialogs, the picture viewer and modals lie above the drawer and take the key first.
            if (event.accepted || !drawer.__open || drawer.keepOpen
                    || Layering.pagesCovered(Theme.app, InputDialog, PictureViewer))
                return
            drawer.close()
            event.accepted = true
        }
    }

    Timer {
        id: animationStart
        interval: 1
        onTriggered: drawer.__animated = true
    }

    // Dims what lies beside the open drawer.
    Rectangle {
        x: -drawer.x
        width: drawer.__parentWidth
        height: parent.height
        z: -1
        color: "black"
        opacity: drawer.width > 0 ? Math.max(0, Math.min(1, drawer.__shownWidth / drawer.width)) / 2 : 0
        visible: !drawer.keepOpen && !drawer.overlayHidden && opacity > 0
    }

    // The open drawer: takes every press on the whole parent (or on the drawer alone without
    // overlay), so that a drag moves the drawer and a click outside it closes it.
    MouseArea {
        id: dragArea

        readonly property bool __whole: !drawer.overlayHidden
        property bool __outside: false

        z: -1
        enabled: drawer.__open && !drawer.keepOpen && drawer.enabled
        x: __whole ? -drawer.x : 0
        width: __whole ? drawer.__parentWidth : drawer.width
        height: parent.height
        drag.target: __outside ? null : drawer
        drag.axis: Drag.XAxis
        drag.minimumX: Math.min(drawer.__openX, drawer.__closedX)
        drag.maximumX: Math.max(drawer.__openX, drawer.__closedX)

        onPressed: {
            var px = mouse.x + x
            __outside = drawer.__left ? px > drawer.width + drawer.slideInDist
                                      : px < -drawer.slideInDist
        }
        onClicked: {
            if (__outside && !drawer.overlayHidden)
                drawer.close()
        }
        onReleased: {
            if (!__outside)
                drawer.__settle(drawer.__timeToOther())
        }
    }

    // The closed drawer: the strip at the parent's edge from which it is dragged in. The strip
    // lies in the parent below its other children, so that a press reaches what lies under the
    // strip first: a click, or a drag that the item under it claims (a slider's knob, a list
    // scrolled up and down), stays with that item. Only a drag across the strip that nothing
    // under it keeps for itself is taken from it and moves the drawer.
    Item {
        id: edgeStrip

        parent: drawer.parent
        z: -1
        visible: drawer.visible && !drawer.__open
        enabled: !drawer.keepOpen && drawer.enabled
        x: drawer.__left ? 0 : drawer.__parentWidth - drawer.slideInDist
        y: drawer.slideInStartY
        width: drawer.slideInDist
        height: (parent ? parent.height : 0) - y

        DragHandler {
            id: edgeDrag
            target: null
            yAxis.enabled: false
            onTranslationChanged: {
                if (!drawer.__edgeDragging)
                    return
                drawer.x = Math.max(Math.min(drawer.__openX, drawer.__closedX),
                                    Math.min(Math.max(drawer.__openX, drawer.__closedX),
                                             drawer.__closedX + translation.x))
            }
            onActiveChanged: {
                var time = active ? 0 : drawer.__timeToOther()
                drawer.__edgeDragging = active
                if (!active)
                    drawer.__settle(time)
            }
        }
    }

    // Only while the user drags the drawer: it also slides when opened, closed or laid out
    // anew, and a measurement there would go on running after it came to rest.
    Utils.VelocityMeasurement {
        id: velocity
        target: drawer
        property: "x"
        enabled: drawer.__dragging
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.navigationAppDrawer.backgroundColor
    }

    Item {
        id: contentContainer
        anchors.fill: parent
        visible: drawer.__open || drawer.__dragging || drawer.x !== drawer.__closedX
    }
}
