import QtQuick 2.12
import Orvix 2.0

// A box fixture of the collider's size, offset by the collider's position in the entity.
ColliderBase {
    id: collider
    objectName: "boxCollider"
    colliderType: "box"
    fixture: boxFixture
    fixtures: Box {
        id: boxFixture
        x: collider.x
        y: collider.y
        width: collider.width
        height: collider.height
    }
}
