import QtQuick 2.12
import Zento 3.0

// A block of the level: a 32 × 32 square with a static box collider.
EntityBaseDraggable {
    id: block
    entityType: "block"
    width: 32
    height: 32
    colliderComponent: blockCollider

    Rectangle {
        anchors.fill: parent
        color: "#8a6d3b"
    }

    BoxCollider {
        id: blockCollider
        bodyType: Body.Static
    }
}
