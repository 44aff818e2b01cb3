import QtQuick 2.12
import Zento 3.0

// A game root as a game writes it: a manager with the id "entityManager", a container for the
// entities, and entity components; every test makes a fresh one.
Item {
    id: world
    width: 400
    height: 300

    property alias manager: entityManager
    property alias container: container
    property alias box: boxComponent
    property alias pooledBox: pooledBoxComponent
    property alias monster: monsterComponent
    property alias ghost: ghostComponent
    property alias selfRemoving: selfRemovingComponent
    // Signals of the pooled boxes, in order, with the visibility at each.
    property var signalLog: []

    EntityManager {
        id: entityManager
        entityContainer: container
    }

    Item {
        id: container
        x: 10
        y: 20
        width: 380
        height: 260
    }

    Component {
        id: boxComponent
        EntityBase {
            entityType: "box"
            width: 20
            height: 10
        }
    }

    Component {
        id: pooledBoxComponent
        EntityBase {
            id: pooled
            entityType: "box"
            poolingEnabled: true
            property int hits: 0
            onEntityCreated: world.signalLog.push(["entityCreated", pooled.visible])
            onEntityDestroyed: world.signalLog.push(["entityDestroyed", pooled.visible])
            onMovedToPool: world.signalLog.push(["movedToPool", pooled.visible])
            onUsedFromPool: world.signalLog.push(["usedFromPool", pooled.visible])
        }
    }

    Component {
        id: monsterComponent
        EntityBase {
            entityType: "monster"
            poolingEnabled: true
        }
    }

    // Removes itself as soon as it is made.
    Component {
        id: selfRemovingComponent
        EntityBase {
            entityType: "selfremove"
            poolingEnabled: true
            width: 20
            height: 10
            Component.onCompleted: entityManager.removeEntityById(entityId)
        }
    }

    Component {
        id: ghostComponent
        EntityBase {
            entityType: "monster"
            variationType: "ghost"
            poolingEnabled: true
        }
    }
}
