import QtQuick 2.12

// The area a control's shadow may cover. Shadow effects draw into textures or shader geometry
// sized after themselves, and a huge or endless size stalls the scene graph, so an effect placed
// in these bounds takes `drawnWidth` x `drawnHeight`: the bounds' size up to `largestSize` pixels
// on each side (a larger control casts a shadow that far), and nothing for a size that is not a
// finite number (`drawable` is false). A warning tells of either, once, when the size is still
// out of bounds once the current event is handled (a layout passing through an endless size on
// its way to a finite one is not warned of). The control keeps its size.
Item {
    id: bounds

    // Names the shadow in the warning.
    property string effectName: "ControlShadow"

    readonly property real largestSize: 4096
    readonly property bool drawable: isFinite(width) && isFinite(height)
    readonly property real drawnWidth: drawable ? Math.min(Math.max(width, 0), largestSize) : 0
    readonly property real drawnHeight: drawable ? Math.min(Math.max(height, 0), largestSize) : 0
    property bool __warned: false

    function __outOfBounds() {
        return !drawable || width > largestSize || height > largestSize
    }

    function __warnIfOutOfBounds() {
        if (__warned || !__outOfBounds())
            return
        __warned = true
        console.warn(effectName + ": a shadow of " + width + " x " + height + " is "
                     + (drawable ? "drawn up to " + largestSize + " pixels on each side"
                                 : "not drawn"))
    }

    function __checkSize() {
        if (!__warned && __outOfBounds())
            Qt.callLater(__warnIfOutOfBounds)
    }

    onWidthChanged: __checkSize()
    onHeightChanged: __checkSize()
}
