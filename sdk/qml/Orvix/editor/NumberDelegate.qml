import QtQuick 2.12
import "EditorValues.js" as Values

// A slider for a number: "min", "max" and "stepsize" from the meta data (0, 100 and 1).
ItemEditorBaseDelegate {
    id: numberDelegate

    readonly property real stepSize: Number(metaValue("stepsize", 1))

    EditorLabel {
        editorStyle: numberDelegate.itemEditor ? numberDelegate.itemEditor.itemEditorStyle : null
        color: numberDelegate.labelColor
        text: numberDelegate.labelText + ": "
              + Number(numberDelegate.modelWrite || 0).toFixed(Values.decimalsOf(numberDelegate.stepSize))
    }

    EditorSlider {
        id: control
        objectName: "control"
        width: parent.width
        style: numberDelegate.itemEditor ? numberDelegate.itemEditor.sliderStyle : null
        minimumValue: Number(numberDelegate.metaValue("min", 0))
        maximumValue: Number(numberDelegate.metaValue("max", 100))
        stepSize: numberDelegate.stepSize
        shownValue: Number(numberDelegate.modelWrite || 0)
        onMoved: numberDelegate.modelWrite = newValue
        onPressedChanged: numberDelegate.reportPressed(pressed)
    }
}
