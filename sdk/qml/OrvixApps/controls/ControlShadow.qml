import QtQuick 2.12
import QtGraphicalEffects 1.0

// The drop shadow of the application controls, kept within ShadowBounds.
ShadowBounds {
    id: bounds

    // The item whose shape casts the shadow.
    property Item source: null
    property alias radius: shadow.radius
    property alias samples: shadow.samples
    property alias color: shadow.color
    property alias horizontalOffset: shadow.horizontalOffset
    property alias verticalOffset: shadow.verticalOffset

    DropShadow {
        id: shadow
        width: bounds.drawnWidth
        height: bounds.drawnHeight
        // Without a source it keeps no texture of it (an empty shadow would take the source's
        // own size for its texture).
        source: bounds.drawable && width > 0 && height > 0 ? bounds.source : null
        visible: bounds.drawable
        // Its textures then follow the shadow's size, not the source's.
        transparentBorder: true
    }
}
