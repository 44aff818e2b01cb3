import QtQuick 2.12
import QtQml 2.15
import "../core/jsonvalues.js" as JsonValues
import "EditorValues.js" as Values

// The base of the editor's property controls: the edited value (modelWrite) is written into
// every bound target while bindingActive, and follows the first target's value.
Column {
    id: baseDelegate

    property var itemEditor
    property string editableType
    property string groupName
    property string propName
    property var propMetaData: ({})
    property var modelWrite
    property bool bindingActive: false
    // The bound targets; the first is the type's master and gives the start value.
    property var targets: []
    property var __bindings: []

    readonly property string labelText: propMetaData && propMetaData.label !== undefined
                                        ? String(propMetaData.label) : propName
    readonly property color labelColor: propMetaData && propMetaData.color !== undefined
                                        ? propMetaData.color
                                        : (itemEditor && itemEditor.itemEditorStyle
                                           ? itemEditor.itemEditorStyle.labelColor : "white")

    width: parent ? parent.width : 150
    spacing: 2

    function metaValue(key, fallback) {
        if (propMetaData && propMetaData[key] !== undefined)
            return propMetaData[key]
        if (key === "stepsize" && propMetaData && propMetaData.stepSize !== undefined)
            return propMetaData.stepSize
        return fallback
    }

    // Binds the target's property to modelWrite (once per target) and gives it the current
    // value; the first target's own changes flow back into modelWrite.
    function bindTarget(target) {
        if (targets.indexOf(target) >= 0)
            return true
        // The first target gives the value before any binding writes it.
        var first = targets.length === 0
        if (first)
            modelWrite = __valueOf(target)
        var binding = bindingComponent.createObject(baseDelegate, { target: target,
                                                                    property: propName })
        if (!binding) {
            console.log("[ItemEditor] ERROR: Add binding was not successfull!")
            return false
        }
        if (first) {
            var signal = target[propName + "Changed"]
            if (signal)
                signal.connect(baseDelegate.__firstTargetChanged)
        } else if (modelWrite !== undefined) {
            target[propName] = modelWrite
        }
        targets = targets.concat([target])
        __bindings = __bindings.concat([binding])
        return true
    }

    function unbindTarget(target) {
        var index = targets.indexOf(target)
        if (index <= 0)
            return
        var list = targets.slice()
        list.splice(index, 1)
        var bindings = __bindings.slice()
        var binding = bindings.splice(index, 1)[0]
        targets = list
        __bindings = bindings
        binding.destroy()
    }

    // Tells the editor that a control of this property was pressed or released.
    function reportPressed(pressed) {
        if (!itemEditor)
            return
        if (pressed)
            itemEditor.propertyDelegatePressed(propName)
        else
            itemEditor.propertyDelegateReleased(propName)
    }

    // The target's value as a value of its own: a colour or a point read from a property
    // stays tied to that property, so it would change along with it unseen.
    function __valueOf(target) {
        var value = target[propName]
        switch (Values.typeOf(value)) {
        case "list": return JsonValues.copy(value)
        case "color": return Qt.rgba(value.r, value.g, value.b, value.a)
        case "point": return Qt.point(value.x, value.y)
        }
        return value
    }

    function __firstTargetChanged() {
        var value = __valueOf(targets[0])
        if (!Values.sameValue(value, modelWrite))
            modelWrite = value
    }

    onVisibleChanged: {
        if (visible && targets.length > 0 && !Values.sameValue(targets[0][propName], modelWrite))
            targets[0][propName] = modelWrite
        bindingActive = visible
    }

    Component.onCompleted: bindingActive = visible

    Component.onDestruction: {
        if (targets.length > 0) {
            var signal = targets[0][propName + "Changed"]
            if (signal)
                signal.disconnect(baseDelegate.__firstTargetChanged)
        }
    }

    Component {
        id: bindingComponent
        Binding {
            value: baseDelegate.modelWrite
            when: baseDelegate.bindingActive
            restoreMode: Binding.RestoreNone
        }
    }
}
