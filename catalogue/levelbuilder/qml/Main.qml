import QtQuick 2.12
import Zento 3.0

// Level Builder: drag blocks and balls out of the buttons below the level and drop them on the
// grid; a drop onto another piece or outside the level is refused (the piece turns red while
// dragged there). Drag placed pieces to move them, click one to select it and "Remove" to take
// it away. "Play" lets the balls fall and roll over the blocks; "Edit" stops them again.
GameWindow {
    id: gameWindow

    title: "Level Builder"
    activeScene: scene

    EntityManager {
        id: entityManager
        entityContainer: level
    }

    Scene {
        id: scene

        width: 480
        height: 320
        gridSize: 32
        state: "levelEditing"
        states: [
            State {
                name: "levelEditing"
                PropertyChanges { target: physicsWorld; gravity: Qt.point(0, 0) }
            },
            State {
                name: "playing"
                PropertyChanges { target: physicsWorld; gravity: Qt.point(0, 10) }
            }
        ]

        function removeSelected() {
            var pieces = entityManager.getEntityArrayByType("block")
                    .concat(entityManager.getEntityArrayByType("ball"))
            for (var i = 0; i < pieces.length; ++i) {
                if (pieces[i].entityState === "entitySelected"
                        && !pieces[i].preventFromRemovalFromEntityManager)
                    pieces[i].removeEntity()
            }
        }

        Rectangle {
            anchors.fill: parent
            color: "#26323d"
        }

        Item {
            id: level
            objectName: "level"
            width: 480
            height: 256

            Rectangle {
                anchors.fill: parent
                color: "#34495e"
            }

            // The cells that pieces fill: a piece is centred on a grid point, half a cell in
            // from the level's edges.
            Repeater {
                model: 14
                Rectangle {
                    x: 16 + (index + 1) * 32
                    y: 16
                    width: 1
                    height: 224
                    color: "#4a6178"
                }
            }
            Repeater {
                model: 6
                Rectangle {
                    x: 16
                    y: 16 + (index + 1) * 32
                    width: 448
                    height: 1
                    color: "#4a6178"
                }
            }
            Rectangle {
                x: 16
                y: 16
                width: 448
                height: 224
                color: "transparent"
                border.color: "#8aa2b8"
            }

            // The floor the balls land on in play.
            EntityBase {
                entityId: "floor"
                entityType: "floor"
                preventFromRemovalFromEntityManager: true
                x: 0
                y: 240
                width: 480
                height: 16
                BoxCollider {
                    bodyType: Body.Static
                }
            }

            // Walls left and right.
            Repeater {
                model: [0, 464]
                EntityBase {
                    entityType: "wall"
                    preventFromRemovalFromEntityManager: true
                    x: modelData
                    y: 0
                    width: 16
                    height: 256
                    BoxCollider {
                        bodyType: Body.Static
                    }
                }
            }
        }

        PhysicsWorld {
            id: physicsWorld
            updatesPerSecondForPhysics: 60
        }

        Row {
            x: 12
            y: 264
            spacing: 12

            Repeater {
                model: [
                    { name: "Block", url: "entities/Block.qml", round: false },
                    { name: "Ball", url: "entities/Ball.qml", round: true }
                ]
                BuildEntityButton {
                    objectName: "build" + modelData.name
                    width: 48
                    height: 48
                    toCreateEntityTypeUrl: Qt.resolvedUrl(modelData.url)
                    visible: scene.state === "levelEditing"

                    Rectangle {
                        anchors.fill: parent
                        radius: 6
                        color: "#1d2833"
                        border.color: "#8aa2b8"
                    }
                    Rectangle {
                        anchors.centerIn: parent
                        width: 28
                        height: 28
                        radius: modelData.round ? 14 : 0
                        color: modelData.round ? "#5aa0e6" : "#c8843c"
                    }
                }
            }
        }

        Row {
            anchors.right: parent.right
            anchors.rightMargin: 12
            y: 272
            spacing: 12

            SimpleButton {
                objectName: "removeButton"
                width: 90
                height: 32
                text: "Remove"
                enabled: scene.state === "levelEditing"
                onClicked: scene.removeSelected()
            }

            SimpleButton {
                objectName: "playButton"
                width: 90
                height: 32
                text: scene.state === "levelEditing" ? "Play" : "Edit"
                onClicked: scene.state = scene.state === "levelEditing" ? "playing"
                                                                      : "levelEditing"
            }
        }

        Component.onCompleted: {
            var start = [[64, 224], [96, 224], [128, 224], [256, 160], [288, 160], [320, 160],
                         [384, 96]]
            for (var i = 0; i < start.length; ++i)
                entityManager.createEntityFromUrlWithProperties(
                            Qt.resolvedUrl("entities/Block.qml"), { x: start[i][0],
                                                                    y: start[i][1] })
            entityManager.createEntityFromUrlWithProperties(Qt.resolvedUrl("entities/Ball.qml"),
                                                            { x: 288, y: 64 })
        }
    }
}
