import QtQuick 2.12
import Zento 3.0

// A game that lays out its heads-up display on the window's edges: children of the scene
// anchored to the edges and the centre of either anchor item, in scene units of 20 x 10.
GameWindow {
    property alias scene: scene
    readonly property var fullWindowMarkers: ({ fill: fullFill, topRight: fullTopRight,
                                                bottomLeft: fullBottomLeft, centre: fullCentre })
    readonly property var gameWindowMarkers: ({ fill: gameFill, topRight: gameTopRight,
                                                bottomLeft: gameBottomLeft, centre: gameCentre })

    storeWindowGeometry: false
    menuBarZentoEnabled: false
    activeScene: scene

    Scene {
        id: scene

        Item {
            id: fullFill
            anchors.left: scene.fullWindowAnchorItem.left
            anchors.right: scene.fullWindowAnchorItem.right
            anchors.top: scene.fullWindowAnchorItem.top
            anchors.bottom: scene.fullWindowAnchorItem.bottom
        }
        Text {
            id: fullTopRight
            width: 20
            height: 10
            text: "Score"
            anchors.right: scene.fullWindowAnchorItem.right
            anchors.top: scene.fullWindowAnchorItem.top
        }
        Item {
            id: fullBottomLeft
            width: 20
            height: 10
            anchors.left: scene.fullWindowAnchorItem.left
            anchors.bottom: scene.fullWindowAnchorItem.bottom
        }
        Item {
            id: fullCentre
            width: 20
            height: 10
            anchors.horizontalCenter: scene.fullWindowAnchorItem.horizontalCenter
            anchors.verticalCenter: scene.fullWindowAnchorItem.verticalCenter
        }

        Item {
            id: gameFill
            anchors.left: scene.gameWindowAnchorItem.left
            anchors.right: scene.gameWindowAnchorItem.right
            anchors.top: scene.gameWindowAnchorItem.top
            anchors.bottom: scene.gameWindowAnchorItem.bottom
        }
        Text {
            id: gameTopRight
            width: 20
            height: 10
            text: "Score"
            anchors.right: scene.gameWindowAnchorItem.right
            anchors.top: scene.gameWindowAnchorItem.top
        }
        Item {
            id: gameBottomLeft
            width: 20
            height: 10
            anchors.left: scene.gameWindowAnchorItem.left
            anchors.bottom: scene.gameWindowAnchorItem.bottom
        }
        Item {
            id: gameCentre
            width: 20
            height: 10
            anchors.horizontalCenter: scene.gameWindowAnchorItem.horizontalCenter
            anchors.verticalCenter: scene.gameWindowAnchorItem.verticalCenter
        }
    }
}
