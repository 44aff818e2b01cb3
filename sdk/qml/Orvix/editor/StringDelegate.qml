import QtQuick 2.12
import QtQuick.Controls 1.4

// A text field for a text property.
ItemEditorBaseDelegate {
    id: stringDelegate

    EditorLabel {
        editorStyle: stringDelegate.itemEditor ? stringDelegate.itemEditor.itemEditorStyle : null
        color: stringDelegate.labelColor
        text: stringDelegate.labelText
    }

    TextField {
        id: control
        objectName: "control"
        width: parent.width
        style: stringDelegate.itemEditor ? stringDelegate.itemEditor.textFieldStyle : null
        placeholderText: "< Click here and enter text >"
        text: stringDelegate.modelWrite !== undefined ? String(stringDelegate.modelWrite) : ""
        onTextChanged: {
            if (text !== stringDelegate.modelWrite)
                stringDelegate.modelWrite = text
        }
    }
}
