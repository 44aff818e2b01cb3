import QtQuick 2.12
import "EditorValues.js" as Values

// Declares which properties of its target (by default its parent) the property editor shows,
// and under which type name: all instances of one type share the editor's controls. A key of
// properties that is not a property of the target names a group of properties.
Item {
    id: editableComponent

    property var target: parent
    property string editableType
    property var properties: ({})
    property string defaultGroup: editableType
    property var editableComponentMetaData: ({ "displayname": editableType })
    property var targetEditor: typeof itemEditor !== "undefined" ? itemEditor : null
    property bool external: false
    property int referenceCount: 0
    property string basePath
    property bool keepOneInstanceInMemory: true
    property bool preventStorage: false

    // The editor went away: it is not called any more.
    property bool __editorGone: false

    objectName: "editableComponent"

    // Where URLs are resolved and written relative to: basePath, else the target's file.
    function __base() {
        if (basePath !== "")
            return basePath.replace(/\/*$/, "/")
        return target ? fileUtils.getBasePath(target) : ""
    }

    function __listed() {
        return target ? Values.flatten(properties, target, defaultGroup) : []
    }

    function toJSONMap() {
        var result = {}
        var listed = __listed()
        var base = __base()
        for (var i = 0; i < listed.length; ++i) {
            var name = listed[i].name
            result[name] = Values.jsonValue(target[name],
                                            Values.propertyTypeOf(target, name, listed[i].meta),
                                            base)
        }
        return result
    }

    function toJSON() {
        return JSON.stringify(toJSONMap())
    }

    // Assigns the map's values to the listed properties of the target; other keys are left
    // alone, so that stored data changes nothing but the editable values.
    function loadFromJSONMap(map) {
        if (!map || typeof map !== "object" || !target)
            return
        var listed = __listed()
        var base = __base()
        for (var i = 0; i < listed.length; ++i) {
            var name = listed[i].name
            if (!map.hasOwnProperty(name))
                continue
            var value = map[name]
            var type = Values.propertyTypeOf(target, name, listed[i].meta)
            if (type === "url") {
                value = Values.resolvedUrl(value, base)
            } else if (type === "point") {
                value = Values.pointOf(value)
                if (value === undefined)
                    continue
                value = Qt.point(value.x, value.y)
            }
            if (target[name] !== value)
                target[name] = value
        }
    }

    function __editorActive() {
        return targetEditor && !__editorGone && typeof targetEditor.createEditableComponent
                === "function"
    }

    Connections {
        target: editableComponent.external ? null : editableComponent.targetEditor
        ignoreUnknownSignals: true
        function onItemEditorDestroyed() {
            editableComponent.__editorGone = true
        }
    }

    Component.onCompleted: {
        if (external)
            return
        if (__editorActive())
            targetEditor.createEditableComponent(editableComponent)
        else
            console.warn("[WARNING] EditableComponent construction without a defined and active ItemEditor. Ensure your Scene knows about the id: itemEditor or provide an explicit targetEditor!")
    }

    Component.onDestruction: {
        if (external)
            return
        if (__editorActive())
            targetEditor.destroyEditableComponent(editableComponent)
        else if (!__editorGone)
            console.warn("[WARNING] EditableComponent Destruction without a defined and active ItemEditor. Ensure your Scene knows about the id: itemEditor or provide an explicit targetEditor!")
    }
}
