import QtQuick 2.12
import Zento 3.0

// A game as a project writes it: one scene in a game window, found by the scene through the
// window's "gameWindow".
GameWindow {
    property alias scene: scene
    property alias marker: marker

    storeWindowGeometry: false
    menuBarZentoEnabled: false
    activeScene: scene

    Scene {
        id: scene

        Rectangle {
            id: marker
            x: 10
            y: 20
            width: 30
            height: 40
        }
    }
}
