import QtQuick 2.12
import QtGraphicalEffects 1.0

// The drop shadow of the application controls. The effect draws its source into textures sized
// after the shadow, so the shadow follows the size it is given only up to `largestSize` pixels on
// each side (a larger control casts a shadow that far) and draws nothing for a size that is not
// a finite number; a warning tells of either, once for each shadow, when the size is still out of
// bounds once the current event is handled (a layout passing through an endless size on its way
// to a finite one is not warned of). The control keeps its size.
Item {
    id: bounds

    // The item whose shape casts the shadow.
    property Item source: null
    property alias radius: shadow.radius
    property alias samples: shadow.samples
    property alias color: shadow.color
    property alias horizontalOffset: shadow.horizontalOffset
    property alias verticalOffset: shadow.verticalOffset

    readonly property real largestSize: 4096
    readonly property bool drawable: isFinite(width) && isFinite(height)
    property bool __warned: false

    function __outOfBounds() {
        return !drawable || width > largestSize || height > largestSize
    }

    function __warnIfOutOfBounds() {
        if (__warned || !__outOfBounds())
            return
        __warned = true
        console.warn("ControlShadow: a shadow of " + width + " x " + height + " is "
                     + (drawable ? "drawn up to " + largestSize + " pixels on each side"
                                 : "not drawn"))
    }

    function __checkSize() {
        if (!__warned && __outOfBounds())
            Qt.callLater(__warnIfOutOfBounds)
    }

    onWidthChanged: __checkSize()
    onHeightChanged: __checkSize()

    DropShadow {
        id: shadow
        width: bounds.drawable ? Math.min(Math.max(bounds.width, 0), bounds.largestSize) : 0
        height: bounds.drawable ? Math.min(Math.max(bounds.height, 0), bounds.largestSize) : 0
        // Without a source it keeps no texture of it (an empty shadow would take the source's
        // own size for its texture).
        source: bounds.drawable && width > 0 && height > 0 ? bounds.source : null
        visible: bounds.drawable
        // Its textures then follow the shadow's size, not the source's.
        transparentBorder: true
    }
}
