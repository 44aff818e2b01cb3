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
    readonly property bool __dragging: dragArea.drag.active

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

    MouseArea {
        id: dragArea

        readonly property bool __whole: drawer.__open && !drawer.overlayHidden
        property bool __outside: false

        z: -1
        enabled: !drawer.keepOpen && drawer.enabled
        // Open: the whole parent (or the drawer alone without overlay); closed: the strip at the
        // parent's edge. The strip stays there while the drawer slides away: following the
        // drawer's edge it would sweep over the page and take the presses meant for it.
        x: __whole ? -drawer.x
           : drawer.__open ? 0
           : (drawer.__left ? 0 : drawer.__parentWidth - drawer.slideInDist) - drawer.x
        y: drawer.__open ? 0 : drawer.slideInStartY
        width: __whole ? drawer.__parentWidth : drawer.__open ? drawer.width : drawer.slideInDist
        height: parent.height - y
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
            if (__outside && drawer.__open && !drawer.overlayHidden)
                drawer.close()
        }
        onReleased: {
            if (__outside)
                return
            var other = drawer.__open ? drawer.__closedX : drawer.__openX
            var time = velocity.timeUntil(other)
            if (time > 0 && time < 0.5)
                drawer.__open = !drawer.__open
            else
                drawer.__open = drawer.__shownWidth > drawer.width / 2
            drawer.__bindPosition()
        }
    }

    Utils.VelocityMeasurement {
        id: velocity
        target: drawer
        property: "x"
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
