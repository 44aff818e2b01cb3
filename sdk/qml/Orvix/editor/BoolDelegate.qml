import QtQuick 2.12
import QtQuick.Controls 1.4

// A switch for a boolean property.
ItemEditorBaseDelegate {
    id: boolDelegate

    EditorLabel {
        editorStyle: boolDelegate.itemEditor ? boolDelegate.itemEditor.itemEditorStyle : null
        color: boolDelegate.labelColor
        text: boolDelegate.labelText + ": " + (boolDelegate.modelWrite ? "true" : "false")
    }

    Switch {
        id: control
        objectName: "control"
        style: boolDelegate.itemEditor ? boolDelegate.itemEditor.switchStyle : null
        checked: !!boolDelegate.modelWrite
        onPressedChanged: boolDelegate.reportPressed(pressed)
        onCheckedChanged: {
            if (checked !== !!boolDelegate.modelWrite)
                boolDelegate.modelWrite = checked
        }
    }
}
