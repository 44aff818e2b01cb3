import QtQuick 2.12

// A colour picker for a colour property; "showAlpha" false hides the alpha slider.
ItemEditorBaseDelegate {
    id: colorDelegate

    EditorLabel {
        editorStyle: colorDelegate.itemEditor ? colorDelegate.itemEditor.itemEditorStyle : null
        color: colorDelegate.labelColor
        text: colorDelegate.labelText + ": " + String(colorDelegate.modelWrite)
    }

    ColorPicker {
        objectName: "control"
        width: parent.width
        color: colorDelegate.modelWrite !== undefined ? colorDelegate.modelWrite : "white"
        showAlpha: colorDelegate.metaValue("showAlpha", true) !== false
        sliderStyle: colorDelegate.itemEditor ? colorDelegate.itemEditor.sliderStyle : null
        editorStyle: colorDelegate.itemEditor ? colorDelegate.itemEditor.itemEditorStyle : null
        channelReader: colorDelegate.itemEditor
        onPicked: colorDelegate.modelWrite = newColor
        onSliderPressedChanged: colorDelegate.reportPressed(pressed)
    }
}
