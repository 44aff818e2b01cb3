import QtQuick 2.12
import Orvix 2.0

// A circle fixture whose bounding square starts at the collider's position in the entity.
ColliderBase {
    id: collider
    property alias fixture: circleFixture
    property alias friction: circleFixture.friction
    property alias restitution: circleFixture.restitution
    property alias density: circleFixture.density
    property alias sensor: circleFixture.sensor
    property alias categories: circleFixture.categories
    property alias collidesWith: circleFixture.collidesWith
    property alias groupIndex: circleFixture.groupIndex
    property alias radius: circleFixture.radius
    objectName: "circleCollider"
    colliderType: "circle"
    fixtures: Circle {
        id: circleFixture
        sensor: collider.collisionTestingOnlyMode
        x: collider.x
        y: collider.y
        radius: Math.min(collider.width, collider.height) / 2
    }
}
