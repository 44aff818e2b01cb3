import QtQuick 2.12
import Zento 3.0

// A level editor as a game writes one: a scene in the state "levelEditing" with a grid of 32,
// an entity manager, a physics world that the test steps by hand, draggable blocks with box
// colliders, and a build button for more blocks.
Item {
    id: game
    width: 640
    height: 480

    property alias scene: scene
    property alias manager: entityManager
    property alias world: physicsWorld
    property alias level: level
    property alias button: buildButton
    property alias block: blockComponent
    property alias ball: ballComponent
    property alias typeButton: typeButtonComponent
    property alias emptyButton: emptyButtonComponent

    EntityManager {
        id: entityManager
        entityContainer: level
    }

    Item {
        id: scene
        property int gridSize: 32
        anchors.fill: parent
        state: "levelEditing"
        states: State {
            name: "levelEditing"
        }

        PhysicsWorld {
            id: physicsWorld
            running: false
        }

        Item {
            id: level
            width: 640
            height: 400
        }

        BuildEntityButton {
            id: buildButton
            x: 560
            y: 410
            width: 60
            height: 60
            toCreateEntityTypeUrl: Qt.resolvedUrl("Block.qml")
            creationProperties: { "dragOffset": Qt.point(0, 0) }
        }
    }

    Component {
        id: blockComponent
        Block {}
    }

    Component {
        id: ballComponent
        EntityBaseDraggable {
            entityType: "ball"
            width: 32
            height: 32
            dragOffset: Qt.point(0, 0)
            colliderComponent: ballCollider
            CircleCollider {
                id: ballCollider
                bodyType: Body.Static
                radius: 16
            }
        }
    }

    // Buttons made in the scene by the tests: one for a type the manager knows by name, and
    // one that names no type.
    Component {
        id: typeButtonComponent
        BuildEntityButton {
            x: 480
            y: 410
            width: 60
            height: 60
            toCreateEntityTypeString: "block"
            creationProperties: { "dragOffset": Qt.point(0, 0) }
        }
    }

    Component {
        id: emptyButtonComponent
        BuildEntityButton {
            width: 60
            height: 60
        }
    }

    function create(component, properties) {
        return entityManager.getEntityById(
                    entityManager.createEntityFromComponentWithProperties(component, properties))
    }

    function steps(count) {
        for (var i = 0; i < count; ++i)
            physicsWorld.step(1 / 60)
    }
}
