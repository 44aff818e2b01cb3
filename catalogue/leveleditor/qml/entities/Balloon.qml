import QtQuick 2.12
import Zento 3.0

// A balloon: its radius and colour are editable, and its label sits in a group of its own.
EntityBase {
    id: balloon
    entityType: "balloon"

    property real radius: 14
    property color tint: "#e0605e"
    property string label: "B"

    width: 2 * radius
    height: 2 * radius

    Rectangle {
        anchors.fill: parent
        radius: balloon.radius
        color: balloon.tint
        Text {
            anchors.centerIn: parent
            text: balloon.label
            color: "white"
            font.pixelSize: 12
        }
    }

    MouseArea {
        anchors.fill: parent
        drag.target: balloon
    }

    EditableComponent {
        editableType: "Balloon"
        properties: ({
            "radius": { "min": 6, "max": 40 },
            "tint": { "label": "colour" },
            "Text": { "label": {} }
        })
    }
}
