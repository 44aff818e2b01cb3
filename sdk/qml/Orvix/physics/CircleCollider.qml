import QtQuick 2.12
import Orvix 2.0

// A circle fixture whose bounding square starts at the collider's position in the entity.
ColliderBase {
    id: collider
    property alias radius: circleFixture.radius
    objectName: "circleCollider"
    colliderType: "circle"
    fixture: circleFixture
    fixtures: Circle {
        id: circleFixture
        x: collider.x
        y: collider.y
        radius: Math.min(collider.width, collider.height) / 2
    }
}
