import QtQuick 2.12
import Zento 3.0

// Level editor: pick Crate or Balloon and click the field to place one (drag it to move it),
// tune all crates or balloons at once in the property editor on the right, and save the level.
// The saved levels are listed on the left; clicking one loads it again, with its entities and
// the edited values.
GameWindow {
    id: gameWindow

    title: "Level Editor"
    activeScene: scene

    EntityManager {
        id: entityManager
        entityContainer: field
        dynamicCreationEntityList: [Qt.resolvedUrl("entities/Crate.qml"),
                                    Qt.resolvedUrl("entities/Balloon.qml")]
    }

    LevelEditor {
        id: levelEditor
        toStoreEntityTypes: ["crate", "balloon"]
        toRemoveEntityTypes: ["crate", "balloon"]
        onLevelError: scene.message = errorData.message
        onSaveLevelFinished: scene.message = "Saved " + currentLevelName
        onLoadLevelFinished: scene.message = "Loaded " + currentLevelName
    }

    Scene {
        id: scene

        width: 480
        height: 320

        property string tool: "crate"
        property string message: "Pick a tool and click the field"
        property int levelCount: levelEditor.authorGeneratedLevels.length

        Rectangle {
            anchors.fill: parent
            color: "#1d3b33"
        }

        // The tools and level commands.
        Row {
            id: toolbar
            x: 4
            y: 4
            spacing: 4

            Repeater {
                model: [{ name: "crate", text: "Crate" }, { name: "balloon", text: "Balloon" }]
                GameButton {
                    objectName: "tool_" + modelData.name
                    width: 52
                    text: (scene.tool === modelData.name ? "\u25b8 " : "") + modelData.text
                    onClicked: scene.tool = modelData.name
                }
            }
            GameButton {
                objectName: "newLevel"
                width: 40
                text: "New"
                onClicked: {
                    levelEditor.createNewLevel({ levelMetaData: {
                        levelName: "Level " + (scene.levelCount + 1) } })
                    scene.message = "New level " + levelEditor.currentLevelName
                }
            }
            GameButton {
                objectName: "saveLevel"
                width: 40
                text: "Save"
                onClicked: levelEditor.saveCurrentLevel({ levelMetaData: {
                    levelName: levelEditor.currentLevelName !== ""
                               ? levelEditor.currentLevelName
                               : "Level " + (scene.levelCount + 1) } })
            }
        }

        Text {
            objectName: "message"
            x: 4
            y: 38
            color: "#b8d8cc"
            font.pixelSize: 11
            text: scene.message
        }

        LevelSelectionList {
            id: levelList
            objectName: "levelList"
            x: 4
            y: 56
            width: 70
            height: parent.height - y - 4
            levelMetaDataArray: levelEditor.authorGeneratedLevels
            onLevelSelected: levelEditor.loadSingleLevel(levelData)
        }

        // The field where the entities are placed.
        Rectangle {
            objectName: "fieldBackground"
            x: field.x
            y: field.y
            width: field.width
            height: field.height
            color: "#2f5d50"

            MouseArea {
                anchors.fill: parent
                onClicked: entityManager.createEntityFromEntityTypeAndVariationType({
                    entityType: scene.tool, x: mouse.x - 10, y: mouse.y - 10 })
            }
        }

        Item {
            id: field
            objectName: "field"
            x: 78
            y: 56
            width: itemEditor.x - x - 4
            height: parent.height - y - 4
            clip: true
        }

        ItemEditor {
            id: itemEditor
            x: parent.width - width
            height: parent.height
        }
    }
}
