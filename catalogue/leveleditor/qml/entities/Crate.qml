import QtQuick 2.12
import Zento 3.0

// A crate: its size, colour and whether it is heavy are editable for all crates at once.
EntityBase {
    id: crate
    entityType: "crate"

    property real size: 24
    property color tint: "#c8843c"
    property bool heavy: false

    width: size
    height: size

    Rectangle {
        anchors.fill: parent
        color: crate.tint
        radius: 3
        border.width: crate.heavy ? 3 : 1
        border.color: "#3a2410"
    }

    // Dragged with the mouse to its place.
    MouseArea {
        anchors.fill: parent
        drag.target: crate
    }

    EditableComponent {
        editableType: "Crate"
        properties: ({
            "size": { "min": 8, "max": 64, "stepsize": 1 },
            "tint": { "label": "colour" },
            "heavy": {}
        })
    }
}
