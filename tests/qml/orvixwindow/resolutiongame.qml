import QtQuick 2.12
import QtQuick.Controls 2.12
import Zento 3.0

// A game as a project writes it: a game window with one scene that fills it, a chat line over
// it, and a jump on Space taken through the window's global keys, each of which it writes down.
GameWindow {
    id: window

    property int jumps: 0
    property string typedGlobally: ""

    activeScene: scene

    onKeyPressedGlobally: {
        typedGlobally += event.text
        if (event.key === Qt.Key_Space) {
            ++jumps
            event.accepted = true
        }
    }

    Scene {
        id: scene
        objectName: "scene"

        Rectangle {
            anchors.fill: parent
            color: "green"
        }
    }

    TextField {
        objectName: "chatLine"
        width: 200
    }
}
