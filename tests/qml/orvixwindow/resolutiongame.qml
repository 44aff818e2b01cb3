import QtQuick 2.12
import Zento 3.0

// A game as a project writes it: a game window with one scene that fills it.
GameWindow {
    id: window

    activeScene: scene

    Scene {
        id: scene
        objectName: "scene"

        Rectangle {
            anchors.fill: parent
            color: "green"
        }
    }
}
