import QtQuick 2.12
import Orvix 2.0
import "../core"
import "../physics"

// A body of a RUBE scene: an entity with a collider whose body takes the fixtures of the entry.
// The loader gives the body's settings when it creates it, then adds the fixtures, which
// forward their contacts to the entity's signals, and emits fixturesFinished().
EntityBase {
    id: rubeBody

    property var customProperties: ({})
    property alias collider: collider
    property alias body: collider.body
    property alias world: collider.world
    property alias active: collider.active
    property alias bodyType: collider.bodyType
    property alias linearDamping: collider.linearDamping
    property alias angularDamping: collider.angularDamping
    property alias linearVelocity: collider.linearVelocity
    property alias angularVelocity: collider.angularVelocity
    property alias fixedRotation: collider.fixedRotation
    property alias bullet: collider.bullet
    property alias sleepingAllowed: collider.sleepingAllowed
    property alias gravityScale: collider.gravityScale
    property alias sleeping: collider.sleeping
    property alias force: collider.force
    property alias torque: collider.torque

    signal internalInit(var bodyJSON, var world)
    signal fixturesFinished()
    signal initialized()
    signal beginContact(Fixture other, point contactNormal)
    signal contactChanged(Fixture other)
    signal endContact(Fixture other)

    entityType: "rubeBody"

    // The fixtures forward their contacts to the entity themselves (their rubeBody).
    onFixturesFinished: collider.body.resetMassData()

    ColliderBase {
        id: collider
        colliderType: "polygon"
    }
}
