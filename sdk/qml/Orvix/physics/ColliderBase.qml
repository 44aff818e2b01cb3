import QtQuick 2.12
import Orvix 2.0
import "../core"

// A physics body for the entity that holds it (its parent): the body moves the entity, and is
// active while both the entity's collidersActive and the collider's active hold. The concrete
// colliders add one fixture, with aliases of its material and filter.
ComponentBase {
    id: collider

    property alias body: colliderBody
    property bool active: owningEntity && owningEntity.collidersActive !== undefined
                          ? owningEntity.collidersActive : true
    // "box", "circle" or "polygon": the level editor builds its drag sensor after it.
    property string colliderType: "box"

    property alias world: colliderBody.world
    property alias fixtures: colliderBody.fixtures
    property alias collisionTestingOnlyMode: colliderBody.collisionTestingOnlyMode
    property alias linearDamping: colliderBody.linearDamping
    property alias angularDamping: colliderBody.angularDamping
    property alias linearVelocity: colliderBody.linearVelocity
    property alias angularVelocity: colliderBody.angularVelocity
    property alias fixedRotation: colliderBody.fixedRotation
    property alias bullet: colliderBody.bullet
    property alias bodyType: colliderBody.bodyType
    property alias sleepingAllowed: colliderBody.sleepingAllowed
    property alias force: colliderBody.force
    property alias torque: colliderBody.torque
    property alias gravityScale: colliderBody.gravityScale
    // The body's awake flag, under the name the game components have always used for it.
    property alias sleeping: colliderBody.awake

    width: owningEntity ? owningEntity.width : 0
    height: owningEntity ? owningEntity.height : 0

    function applyLinearImpulse(impulseVector, worldPoint) {
        colliderBody.applyLinearImpulse(impulseVector, worldPoint)
    }

    Body {
        id: colliderBody
        target: collider.owningEntity
        bodyType: Body.Dynamic
        active: collider.active && (!collider.owningEntity
                                    || collider.owningEntity.collidersActive !== false)
        sleepingAllowed: !collider.collisionTestingOnlyMode
    }
}
