import QtQuick 2.12
import "EditorValues.js" as Values

// Two sliders, x and y, for a point: "min", "max" and "stepsize" as {x, y}.
ItemEditorBaseDelegate {
    id: pointDelegate

    readonly property var point: Values.pointOf(modelWrite) || { x: 0, y: 0 }

    function axisMeta(key, axis, fallback) {
        var value = metaValue(key, undefined)
        return value && value[axis] !== undefined ? Number(value[axis]) : fallback
    }

    function setAxis(axis, value) {
        var next = { x: point.x, y: point.y }
        next[axis] = value
        if (next.x !== point.x || next.y !== point.y)
            modelWrite = Qt.point(next.x, next.y)
    }

    EditorLabel {
        editorStyle: pointDelegate.itemEditor ? pointDelegate.itemEditor.itemEditorStyle : null
        color: pointDelegate.labelColor
        text: pointDelegate.labelText + ": (" + pointDelegate.point.x + "," + pointDelegate.point.y + ")"
    }

    Repeater {
        model: ["x", "y"]
        EditorSlider {
            objectName: "control_" + modelData
            width: pointDelegate.width
            style: pointDelegate.itemEditor ? pointDelegate.itemEditor.sliderStyle : null
            minimumValue: pointDelegate.axisMeta("min", modelData, 0)
            maximumValue: pointDelegate.axisMeta("max", modelData, 100)
            stepSize: pointDelegate.axisMeta("stepsize", modelData, 1)
            shownValue: pointDelegate.point[modelData]
            onMoved: pointDelegate.setAxis(modelData, newValue)
            onPressedChanged: pointDelegate.reportPressed(pressed)
        }
    }
}
