import QtQuick 2.12
import QtQuick.Controls 1.4
import "../core/jsonvalues.js" as JsonValues

// A list editor for a list of maps (for example waves of enemies): one panel per element with
// a slider per numeric field. "+" appends a copy of the selected element (of the first one
// when none is selected), "-" removes the selected one, the arrows move it by one place.
ItemEditorBaseDelegate {
    id: arrayDelegate

    property int selectedIndex: -1
    readonly property var elements: Array.isArray(modelWrite) ? modelWrite : []

    // The meta data of a field, by its position in the meta data list.
    function fieldMeta(position) {
        return Array.isArray(propMetaData) && propMetaData[position]
                && typeof propMetaData[position] === "object" ? propMetaData[position] : {}
    }

    function __write(list) {
        modelWrite = list
    }

    function add() {
        var list = JsonValues.copy(elements)
        var source = selectedIndex >= 0 && selectedIndex < list.length ? list[selectedIndex]
                                                                       : list[0]
        list.push(source !== undefined ? JsonValues.copy(source) : {})
        if (selectedIndex < 0)
            selectedIndex = list.length - 1
        __write(list)
    }

    function remove() {
        if (selectedIndex < 0 || selectedIndex >= elements.length)
            return
        var list = JsonValues.copy(elements)
        list.splice(selectedIndex, 1)
        selectedIndex = Math.min(selectedIndex, list.length - 1)
        __write(list)
    }

    function move(step) {
        var to = selectedIndex + step
        if (selectedIndex < 0 || to < 0 || to >= elements.length)
            return
        var list = JsonValues.copy(elements)
        var element = list.splice(selectedIndex, 1)[0]
        list.splice(to, 0, element)
        selectedIndex = to
        __write(list)
    }

    function setField(index, field, value) {
        if (index >= elements.length || elements[index][field] === value)
            return
        var list = JsonValues.copy(elements)
        list[index][field] = value
        __write(list)
    }

    EditorLabel {
        editorStyle: arrayDelegate.itemEditor ? arrayDelegate.itemEditor.itemEditorStyle : null
        color: arrayDelegate.labelColor
        text: arrayDelegate.labelText + " (" + arrayDelegate.elements.length + ")"
    }

    Row {
        spacing: 2
        Repeater {
            model: [{ name: "add", text: "+" }, { name: "remove", text: "-" },
                    { name: "up", text: "\u2191" }, { name: "down", text: "\u2193" }]
            Button {
                objectName: modelData.name + "Button"
                width: (arrayDelegate.width - 6) / 4
                text: modelData.text
                style: arrayDelegate.itemEditor ? arrayDelegate.itemEditor.buttonStyle : null
                onClicked: {
                    if (modelData.name === "add")
                        arrayDelegate.add()
                    else if (modelData.name === "remove")
                        arrayDelegate.remove()
                    else
                        arrayDelegate.move(modelData.name === "up" ? -1 : 1)
                }
            }
        }
    }

    ArrayContentDelegate {
        arrayDelegate: arrayDelegate
        width: parent.width
    }
}
