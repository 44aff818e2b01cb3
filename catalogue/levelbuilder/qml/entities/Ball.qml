import QtQuick 2.12
import Zento 3.0

// A ball: placed like a block while the level is edited, it falls and rolls in play.
EntityBaseDraggable {
    id: ball
    entityType: "ball"
    colliderComponent: collider

    Rectangle {
        x: -16
        y: -16
        width: 32
        height: 32
        radius: 16
        color: "#5aa0e6"
        border.color: "#1d4f80"
        border.width: 2
    }

    CircleCollider {
        id: collider
        x: -16
        y: -16
        radius: 16
        density: 0.002
        restitution: 0.3
        bodyType: ball.inLevelEditingMode ? Body.Static : Body.Dynamic
    }
}
