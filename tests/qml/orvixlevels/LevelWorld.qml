import QtQuick 2.12
import Zento 3.0

// A game root as a level-editing game writes it: the entity manager, the level loader and the
// level editor under the ids they find each other by, and two entity types.
Item {
    id: world
    width: 400
    height: 300

    property alias manager: entityManager
    property alias editor: levelEditor
    property alias loader: levelLoader
    property alias box: boxComponent
    property alias qmlLevels: levelEditor.qmlLevelList
    property alias jsonDirectory: levelEditor.applicationJSONLevelsDirectory

    EntityManager {
        id: entityManager
        entityContainer: container
        dynamicCreationEntityList: [boxComponent, ballComponent]
    }

    Item {
        id: container
        anchors.fill: parent
    }

    LevelLoader {
        id: levelLoader
        anchors.fill: parent
    }

    LevelEditor {
        id: levelEditor
        toStoreEntityTypes: ["box", "ball"]
        toRemoveEntityTypes: ["box", "ball"]
        levelBaseNameToUrlMap: ({ "castle": { url: Qt.resolvedUrl("CastleLevel.qml") } })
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
        id: ballComponent
        EntityBase {
            entityType: "ball"
            width: 8
            height: 8
        }
    }
}
