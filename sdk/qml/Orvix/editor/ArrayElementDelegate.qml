import QtQuick 2.12

// One element of a list editor: titled "Item " and its index, a slider per numeric field
// (0 to 2000, step 1 for whole numbers, else 0.1); the selected element is drawn red, the
// others blue. Tapping the title selects it.
Rectangle {
    id: element

    property var arrayDelegate
    property int elementIndex
    readonly property var value: arrayDelegate && elementIndex < arrayDelegate.elements.length
                                 ? arrayDelegate.elements[elementIndex] : ({})
    readonly property var fields: value && typeof value === "object" ? Object.keys(value) : []
    readonly property bool selected: arrayDelegate && arrayDelegate.selectedIndex === elementIndex
    readonly property var editorStyle: arrayDelegate && arrayDelegate.itemEditor
                                       ? arrayDelegate.itemEditor.itemEditorStyle : null

    objectName: "element_" + elementIndex
    height: column.height + 4
    radius: 2
    color: selected ? (editorStyle ? editorStyle.selectedElementColor : "red")
                    : (editorStyle ? editorStyle.elementColor : "blue")

    Column {
        id: column
        x: 2
        y: 2
        width: parent.width - 4

        EditorLabel {
            objectName: "title"
            editorStyle: element.editorStyle
            text: "Item " + element.elementIndex
            MouseArea {
                anchors.fill: parent
                onClicked: element.arrayDelegate.selectedIndex = element.elementIndex
            }
        }

        Repeater {
            model: element.fields
            Column {
                readonly property var meta: element.arrayDelegate.fieldMeta(index)
                readonly property var fieldValue: element.value[modelData]
                width: column.width
                visible: typeof fieldValue === "number"
                EditorLabel {
                    editorStyle: element.editorStyle
                    text: (parent.meta.label !== undefined ? parent.meta.label : modelData) + ": "
                          + parent.fieldValue
                }
                EditorSlider {
                    objectName: "field_" + modelData
                    width: parent.width
                    style: element.arrayDelegate.itemEditor ? element.arrayDelegate.itemEditor.sliderStyle
                                                            : null
                    minimumValue: parent.meta.min !== undefined ? Number(parent.meta.min) : 0
                    maximumValue: parent.meta.max !== undefined ? Number(parent.meta.max) : 2000
                    stepSize: parent.meta.stepsize !== undefined ? Number(parent.meta.stepsize)
                              : (Math.round(parent.fieldValue) === parent.fieldValue ? 1 : 0.1)
                    shownValue: typeof parent.fieldValue === "number" ? parent.fieldValue : 0
                    onMoved: element.arrayDelegate.setField(element.elementIndex, modelData, newValue)
                    onPressedChanged: element.arrayDelegate.reportPressed(pressed)
                }
            }
        }
    }
}
