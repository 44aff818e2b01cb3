import QtQuick 2.12
import QtQuick.Controls 2.12
import Zento 3.0

// An app as a project writes it: a chat line on its page, and every key that reaches the
// window's global keys written down, as text and as key codes.
App {
    property string typedGlobally: ""
    property var keysGlobally: []

    storeWindowGeometry: false
    onKeyPressedGlobally: {
        typedGlobally += event.text
        keysGlobally = keysGlobally.concat([event.key])
    }

    TextField {
        objectName: "chatLine"
        width: 200
    }
}
