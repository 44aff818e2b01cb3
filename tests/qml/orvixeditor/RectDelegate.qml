import QtQuick 2.12
import Zento 3.0

// A game's own control for rectangle properties: it shows the width.
ItemEditorBaseDelegate {
    Text {
        objectName: "rectWidth"
        text: modelWrite !== undefined ? String(modelWrite.width) : ""
    }
}
