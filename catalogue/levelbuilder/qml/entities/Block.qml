import QtQuick 2.12
import Zento 3.0

// A block of the level: 32 × 32, centred on its position, which snaps to the grid's points.
EntityBaseDraggable {
    id: block
    entityType: "block"
    colliderComponent: collider

    Rectangle {
        x: -16
        y: -16
        width: 32
        height: 32
        color: "#c8843c"
        border.color: "#6b3f12"
        border.width: 2
    }

    BoxCollider {
        id: collider
        x: -16
        y: -16
        width: 32
        height: 32
        bodyType: Body.Static
    }
}
