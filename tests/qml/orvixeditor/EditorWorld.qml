import QtQuick 2.12
import Zento 3.0

// A game root with the property editor under the id instances find it by, the entity
// manager and the level editor; enemies carry an EditableComponent.
Item {
    id: world
    width: 400
    height: 300

    property alias editor: itemEditor
    property alias manager: entityManager
    property alias levels: levelEditor
    property alias enemy: enemyComponent
    property alias tower: towerComponent
    property alias customTypes: itemEditor.customTypes
    property alias editableTypes: itemEditor.editableTypes
    property alias editorVisible: itemEditor.visible
    // The editable properties of the enemies made by makeEnemy.
    property var enemyProperties: ({ "speed": { "min": 0, "max": 50 } })
    property bool enemyKeptInMemory: true

    function makeEnemy(properties) {
        var id = entityManager.createEntityFromComponentWithProperties(enemyComponent,
                                                                       properties || {})
        return entityManager.getEntityById(id)
    }

    EntityManager {
        id: entityManager
        entityContainer: container
    }

    Item {
        id: container
        width: 250
        height: parent.height
    }

    LevelEditor {
        id: levelEditor
        toStoreEntityTypes: ["enemy"]
        toRemoveEntityTypes: ["enemy"]
    }

    ItemEditor {
        id: itemEditor
        x: 250
    }

    Component {
        id: towerComponent
        EntityBase {
            entityType: "tower"
            property real range: 80
            EditableComponent {
                editableType: "Tower"
                editableComponentMetaData: ({ "displayname": "Defence tower" })
                properties: ({ "range": { "max": 200 } })
            }
        }
    }

    Component {
        id: enemyComponent
        EntityBase {
            entityType: "enemy"
            width: 10
            height: 10
            property real speed: 10
            property bool angry: false
            property color tint: "red"
            property string title: "grunt"
            property point spawn: Qt.point(1, 2)
            property url skin: "skins/grunt.png"
            property var waves: [{ "count": 3, "delay": 1.5 }, { "count": 5, "delay": 2 }]
            property rect area

            EditableComponent {
                editableType: "Enemy"
                properties: world.enemyProperties
                keepOneInstanceInMemory: world.enemyKeptInMemory
            }
        }
    }
}
