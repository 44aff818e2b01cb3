import QtQuick 2.12
import Orvix 2.0

// A box fixture of the collider's size, offset by the collider's position in the entity.
ColliderBase {
    id: collider
    property alias fixture: boxFixture
    property alias friction: boxFixture.friction
    property alias restitution: boxFixture.restitution
    property alias density: boxFixture.density
    property alias sensor: boxFixture.sensor
    property alias categories: boxFixture.categories
    property alias collidesWith: boxFixture.collidesWith
    property alias groupIndex: boxFixture.groupIndex
    objectName: "boxCollider"
    colliderType: "box"
    fixtures: Box {
        id: boxFixture
        sensor: collider.collisionTestingOnlyMode
        x: collider.x
        y: collider.y
        width: collider.width
        height: collider.height
    }
}
