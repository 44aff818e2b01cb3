import QtQuick 2.12
import Orvix 2.0
import "../core/jsonvalues.js" as JsonValues
import "EditorValues.js" as Values
import "ItemEditorRegistry.js" as Registry

// A panel to tune the editable properties of game objects while the game runs. Each
// EditableComponent registers here; all instances of one editable type share one master set
// of values and one control per property, so a change applies to every instance. The values
// are saved and loaded as JSON, for example with a level.
ItemEditorBase {
    id: itemEditor

    property var editableTypes: []
    property string currentEditableType
    property string currentGroup
    property string defaultGroupName: "Properties"
    property var currentMetaData: ({})
    property var customTypes: ({})

    property ItemEditorStyle itemEditorStyle: ItemEditorStyle {}
    property Component buttonStyle: itemEditorStyle.buttonStyle
    property Component switchStyle: itemEditorStyle.switchStyle
    property Component sliderStyle: itemEditorStyle.sliderStyle
    property Component textFieldStyle: itemEditorStyle.textFieldStyle
    property Component scrollViewStyle: itemEditorStyle.scrollViewStyle

    signal propertyDelegatePressed(string propertyName)
    signal propertyDelegateReleased(string propertyName)
    signal loading
    signal loaded
    signal itemEditorDestroyed

    // The editable types in order of arrival.
    property var __types: []
    property bool __started: false
    property var __content: null
    // The masters, one per type and default group, and the controls:
    // {type, group, name, control, master}.
    readonly property var __registry: Registry.create()
    // The group panels in order of creation: {name, panel, external}.
    property var __groups: []
    // The registered instances: {instance, target, master}.
    property var __instances: []
    property var __waitingForStart: []
    property var __waitingForVisibility: []
    property var __deferred: []
    property var __mastersToRelease: []
    // Loaded values of types that had no master at the load, by default group: the type's
    // master takes them when it is made.
    property var __pendingValues: ({})
    property string __requestedGroup
    property var __customComponents: ({})

    objectName: "itemEditor"
    width: 150
    height: parent ? parent.height : 0

    contentDelegate: Component { ContentDelegate {} }
    groupDelegate: Component { GroupDelegate {} }
    boolDelegate: Component { BoolDelegate {} }
    numberDelegate: Component { NumberDelegate {} }
    stringDelegate: Component { StringDelegate {} }
    pointDelegate: Component { PointDelegate {} }
    colorDelegate: Component { ColorDelegate {} }
    textureDelegate: Component { TextureDelegate {} }
    arrayDelegate: Component { ArrayDelegate {} }

    states: State { name: "loading" }

    // ---- registration

    function createEditableComponent(instance) {
        if (!__started) {
            __waitingForStart.push(instance)
            return
        }
        if (editableTypes && editableTypes.length > 0
                && editableTypes.indexOf(instance.editableType) < 0)
            return
        if (visible && !__registry.masterOf(instance.editableType, instance.defaultGroup)) {
            __deferred.push(instance)
            if (!deferTimer.running) {
                state = "loading"
                loading()
                deferTimer.start()
            }
            return
        }
        __register(instance)
    }

    function destroyEditableComponent(instance) {
        if (!__started) {
            __remove(__waitingForStart, instance)
            console.log("ERROR: ItemEditor: an EditableComponent got destroyed before the ItemEditor was initialized - this should never happen!?")
            return
        }
        if (__remove(__deferred, instance))
            return
        var record = null
        for (var i = 0; i < __instances.length; ++i) {
            if (__instances[i].instance === instance) {
                record = __instances.splice(i, 1)[0]
                break
            }
        }
        if (!record)
            return
        var master = record.master
        if (!__remove(__waitingForVisibility, record))
            master.referenceCount = master.referenceCount - 1
        var controls = __registry.controlsOf(master)
        for (var c = 0; c < controls.length; ++c)
            controls[c].control.unbindTarget(record.target)
        if (!master.keepOneInstanceInMemory && !__hasInstances(master)) {
            __mastersToRelease.push(master)
            releaseTimer.restart()
        }
    }

    function __remove(list, entry) {
        var index = list.indexOf(entry)
        if (index >= 0)
            list.splice(index, 1)
        return index >= 0
    }

    function __hasInstances(master) {
        for (var i = 0; i < __instances.length; ++i) {
            if (__instances[i].master === master)
                return true
        }
        return false
    }

    function __register(instance) {
        var master = __registry.masterOf(instance.editableType, instance.defaultGroup)
                || __createMaster(instance)
        if (!master)
            return
        var record = { instance: instance, target: instance.target, master: master }
        __instances.push(record)
        if (!visible) {
            __takeMasterValues(record)
            __waitingForVisibility.push(record)
            return
        }
        __bindInstance(record)
        master.referenceCount = master.referenceCount + 1
    }

    function __takeMasterValues(record) {
        var listed = Values.flatten(record.master.properties, record.master.target, "")
        for (var i = 0; i < listed.length; ++i) {
            var value = record.master.target[listed[i].name]
            record.target[listed[i].name] = Values.typeOf(value) === "list" ? JsonValues.copy(value)
                                                                             : value
        }
    }

    function __bindInstance(record) {
        var listed = Values.flatten(record.instance.properties, record.target,
                                    record.instance.defaultGroup)
        for (var i = 0; i < listed.length; ++i) {
            var control = __controlFor(record.master, listed[i])
            if (control)
                control.bindTarget(record.target)
        }
    }

    // The master of the instance's type: a plain object with the instance's listed properties
    // and values, edited by an external EditableComponent.
    function __createMaster(instance) {
        var listed = Values.flatten(instance.properties, instance.target, "")
        var base = instance.__base()
        var declared = {}
        var lines = []
        for (var i = 0; i < listed.length; ++i) {
            var name = listed[i].name
            if (declared[name])
                continue
            if (!Values.isPropertyName(name)) {
                console.log("[ItemEditor] ERROR: the property name", name, "cannot be edited")
                continue
            }
            declared[name] = true
            var type = Values.propertyTypeOf(instance.target, name, listed[i].meta)
            lines.push("property " + Registry.qmlTypeOf(type) + " " + name)
        }
        var target = Qt.createQmlObject("import QtQuick 2.12\nQtObject {\n" + lines.join("\n")
                                        + "\n}\n", itemEditor, "ItemEditorMaster")
        for (var j = 0; j < listed.length; ++j) {
            var property = listed[j].name
            if (!declared[property])
                continue
            var value = instance.target[property]
            var kind = Values.typeOf(value)
            target[property] = kind === "url" ? Values.resolvedUrl(value, base)
                                              : (kind === "list" ? JsonValues.copy(value) : value)
        }
        var master = masterComponent.createObject(itemEditor, {
            target: target,
            editableType: instance.editableType,
            editableComponentMetaData: instance.editableComponentMetaData,
            defaultGroup: instance.defaultGroup,
            properties: instance.properties,
            keepOneInstanceInMemory: instance.keepOneInstanceInMemory,
            preventStorage: instance.preventStorage,
            basePath: base
        })
        var pending = __pendingValues[master.defaultGroup]
        if (pending) {
            delete __pendingValues[master.defaultGroup]
            master.loadFromJSONMap(pending)
        }
        __registry.addMaster(master)
        if (__types.indexOf(master.editableType) < 0)
            __types = __types.concat([master.editableType])
        if (currentEditableType === "")
            currentEditableType = master.editableType
        else
            __lookUpMetaData()
        return master
    }

    Component {
        id: masterComponent
        EditableComponent {
            external: true
            targetEditor: itemEditor
            visible: false
        }
    }

    // ---- controls and groups

    function __delegateFor(type) {
        var name = Registry.delegateNameOf(type)
        if (name !== "")
            return itemEditor[name]
        if (customTypes && customTypes[type]) {
            if (!__customComponents[type])
                __customComponents[type] = Qt.createComponent(customTypes[type])
            return __customComponents[type]
        }
        console.log("[ItemEditor] ERROR: No delegate created! Type unknown: " + type)
        return null
    }

    // The control of the master's property, made with its group panel when missing; none for
    // a disabled property.
    function __controlFor(master, property) {
        if (property.meta.enabled === false)
            return null
        var group = property.group !== "" ? property.group : defaultGroupName
        var existing = __registry.controlOf(master, group, property.name)
        if (existing)
            return existing.control
        var panel = __groupPanel(group, false)
        if (!panel)
            return null
        var delegate = __delegateFor(Values.propertyTypeOf(master.target, property.name,
                                                           property.meta))
        var control = delegate ? delegate.createObject(panel, {
            itemEditor: itemEditor, editableType: master.editableType, groupName: group,
            propName: property.name, propMetaData: property.meta,
            visible: master.editableType === currentEditableType }) : null
        if (!control) {
            if (delegate)
                console.log("[ItemEditor] ERROR: creating delegate failed!", delegate.errorString())
            return null
        }
        control.bindTarget(master.target)
        __registry.addControl({ type: master.editableType, group: group, name: property.name,
                                control: control, master: master })
        __updateGroupButtons()
        return control
    }

    function __groupIndex(name) {
        for (var i = 0; i < __groups.length; ++i) {
            if (__groups[i].name === name)
                return i
        }
        return -1
    }

    function __groupPanel(name, external) {
        var index = __groupIndex(name)
        if (index >= 0)
            return __groups[index].panel
        var panel = __content ? groupDelegate.createObject(__content.groupContainer, {
            groupName: name, external: external, visible: false }) : null
        if (!panel) {
            console.log("[ItemEditor] ERROR: Group was not created successfully!")
            return null
        }
        __groups.push({ name: name, panel: panel, external: external })
        if (__groups.length === 1 || name === currentGroup)
            __showGroup(__groups.length - 1)
        else
            __updateGroupButtons()
        return panel
    }

    // Whether the panel shows anything for the current type.
    function __groupShowsControls(group) {
        if (group.external)
            return true
        return __registry.controls.some(function (record) {
            return record.group === group.name && record.type === currentEditableType
        })
    }

    function __showGroup(index) {
        for (var i = 0; i < __groups.length; ++i)
            __groups[i].panel.visible = i === index
        currentGroup = index >= 0 ? __groups[index].name : ""
        if (__content)
            __content.currentPanel = index >= 0 ? __groups[index].panel : null
        __updateGroupButtons()
    }

    // The panel one step forward or back from the current one, skipping panels that show
    // nothing; the current one when a full turn finds none.
    function __groupAfter(direction) {
        var count = __groups.length
        var start = Math.max(0, __groupIndex(currentGroup))
        var index = start
        do {
            index = (index + direction + count) % count
        } while (index !== start && !__groupShowsControls(__groups[index]))
        return index
    }

    function __nextGroup() {
        if (__groups.length > 0)
            __showGroup(__groupAfter(1))
    }

    function __previousGroup() {
        if (__groups.length > 0)
            __showGroup(__groupAfter(-1))
    }

    function __updateGroupButtons() {
        if (!__content)
            return
        var current = __groupIndex(currentGroup)
        var more = __groups.length > 1
                && (__groupAfter(1) !== current || __groupAfter(-1) !== current)
        __content.previousButtonVisible = more
        __content.nextButtonVisible = more
    }

    function searchAndDisplayHeaderGroup(group) {
        if (!visible || state === "loading") {
            __requestedGroup = group
            return
        }
        for (var steps = 0; steps < __groups.length && currentGroup !== group; ++steps)
            __showGroup((Math.max(0, __groupIndex(currentGroup)) + 1) % __groups.length)
    }

    function __displayName() {
        return currentMetaData && currentMetaData.displayname ? String(currentMetaData.displayname)
                                                              : currentEditableType
    }

    // The meta data of the first instance of the current type whose display name is its own,
    // else of the last one found.
    function __lookUpMetaData() {
        var found = null
        var all = __instances.map(function (r) { return r.instance }).concat(__registry.masters)
        for (var i = 0; i < all.length; ++i) {
            if (all[i].editableType !== currentEditableType)
                continue
            var meta = all[i].editableComponentMetaData
            found = meta
            if (meta && meta.displayname !== undefined && meta.displayname !== currentEditableType)
                break
        }
        currentMetaData = found || {}
    }

    onCurrentEditableTypeChanged: {
        var controls = __registry.controls
        for (var i = 0; i < controls.length; ++i)
            controls[i].control.visible = controls[i].type === currentEditableType
        __lookUpMetaData()
        var index = __groupIndex(currentGroup)
        if (index >= 0 && !__groupShowsControls(__groups[index]))
            __nextGroup()
        else
            __updateGroupButtons()
    }

    // ---- saving and loading

    function saveAllComponentsToJSON() {
        return __save(function () { return true })
    }

    function saveComponentToJSON(editableType) {
        return __save(function (master) { return master.editableType === editableType })
    }

    function __save(selected) {
        var result = {}
        var masters = __registry.masters
        for (var i = 0; i < masters.length; ++i) {
            if (!masters[i].preventStorage && selected(masters[i]))
                result[masters[i].defaultGroup] = masters[i].toJSONMap()
        }
        return result
    }

    function loadAllComponentsFromJSON(map) {
        if (!map || typeof map !== "object")
            return
        // Instances that arrived just before the load, such as the entities of a level being
        // loaded, get their masters now, so that the loaded values reach them at once.
        __registerDeferred()
        var pending = {}
        for (var group in map) {
            if (map[group] && typeof map[group] === "object" && !__hasMasterForGroup(group))
                pending[group] = map[group]
        }
        __pendingValues = pending
        var controls = __registry.controls
        var masters = __registry.masters
        for (var i = 0; i < controls.length; ++i)
            controls[i].control.bindingActive = true
        for (var m = 0; m < masters.length; ++m) {
            var entry = map[masters[m].defaultGroup]
            if (entry && typeof entry === "object")
                masters[m].loadFromJSONMap(entry)
        }
        // Every instance takes the loaded values, also one whose values were set directly.
        for (var r = 0; r < __instances.length; ++r)
            __takeMasterValues(__instances[r])
        for (var c = 0; c < controls.length; ++c)
            controls[c].control.bindingActive = controls[c].control.visible
    }

    function __hasMasterForGroup(group) {
        return __registry.masters.some(function (master) { return master.defaultGroup === group })
    }

    function saveAllComponentsToJSONFile(path, fileName) {
        return fileUtils.writeFile(path + fileName + ".json",
                                   JSON.stringify(saveAllComponentsToJSON()))
    }

    function loadAllComponentsFromJSONFile(path, fileName) {
        __loadFile(path + fileName + ".json")
    }

    function __loadFile(file) {
        var map
        try {
            map = JSON.parse(fileUtils.readFile(file))
        } catch (e) {
            console.log("[ItemEditor] ERROR: the file", file, "holds no JSON:", e)
            return
        }
        loadAllComponentsFromJSON(map)
    }

    function saveItem(path, editableType, saveAsItemName) {
        currentEditableType = editableType
        if (saveAsItemName && saveAsItemName !== editableType)
            renameCurrentEditableType(saveAsItemName)
        return fileUtils.writeFile(path + currentEditableType + ".json",
                                   JSON.stringify(saveComponentToJSON(currentEditableType)))
    }

    function loadItem(path, editableType) {
        __loadFile(path + (editableType ? editableType : currentEditableType) + ".json")
    }

    function renameCurrentEditableType(name) {
        var old = currentEditableType
        if (name === old || name === "")
            return
        var masters = __registry.masters
        var controls = __registry.controls
        for (var i = 0; i < masters.length; ++i) {
            var master = masters[i]
            if (master.editableType !== old)
                continue
            if (master.defaultGroup === old) {
                master.defaultGroup = name
                var group = __groupIndex(old)
                if (group >= 0 && __groupIndex(name) < 0) {
                    __groups[group].name = name
                    __groups[group].panel.groupName = name
                    for (var c = 0; c < controls.length; ++c) {
                        if (controls[c].group === old)
                            controls[c].group = name
                    }
                    if (currentGroup === old)
                        currentGroup = name
                }
            }
            master.editableType = name
        }
        for (var k = 0; k < controls.length; ++k) {
            if (controls[k].type === old) {
                controls[k].type = name
                controls[k].control.editableType = name
            }
        }
        __registry.reindex()
        __types = __types.map(function (type) { return type === old ? name : type })
        currentEditableType = name
    }

    // ---- external panels

    function addItemsToExternalGroupPanel(groupName, delegateUrl) {
        var panel = __groupPanel(groupName, true)
        if (!panel)
            return null
        var component = Qt.createComponent(delegateUrl)
        var item = component.status === Component.Ready ? component.createObject(panel) : null
        if (!item)
            console.log("[ItemEditor] ERROR: creating external gui element failed!",
                        component.errorString())
        return item
    }

    // ---- timers and life

    // Lets several registrations arrive before their masters are made.
    Timer {
        id: deferTimer
        interval: 50
        onTriggered: itemEditor.__registerDeferred()
    }

    function __registerDeferred() {
        if (state !== "loading")
            return
        deferTimer.stop()
        var instances = __deferred
        __deferred = []
        for (var i = 0; i < instances.length; ++i)
            __register(instances[i])
        state = ""
        loaded()
        __showRequestedGroup()
    }

    Timer {
        id: visibilityTimer
        interval: 50
        onTriggered: {
            if (!itemEditor.visible)
                return
            for (var m = 0; m < itemEditor.__registry.masters.length; ++m) {
                var master = itemEditor.__registry.masters[m]
                var listed = Values.flatten(master.properties, master.target, master.defaultGroup)
                for (var p = 0; p < listed.length; ++p)
                    itemEditor.__controlFor(master, listed[p])
            }
            var waiting = itemEditor.__waitingForVisibility
            itemEditor.__waitingForVisibility = []
            for (var w = 0; w < waiting.length; ++w) {
                itemEditor.__bindInstance(waiting[w])
                waiting[w].master.referenceCount = waiting[w].master.referenceCount + 1
            }
            itemEditor.__showRequestedGroup()
        }
    }

    // Masters without instances that need not stay, 50 ms after their last instance went.
    Timer {
        id: releaseTimer
        interval: 50
        onTriggered: {
            var masters = itemEditor.__mastersToRelease
            itemEditor.__mastersToRelease = []
            for (var i = 0; i < masters.length; ++i) {
                if (itemEditor.__registry.masters.indexOf(masters[i]) >= 0
                        && !itemEditor.__hasInstances(masters[i]))
                    itemEditor.__releaseMaster(masters[i])
            }
        }
    }

    function __showRequestedGroup() {
        if (__requestedGroup === "")
            return
        var group = __requestedGroup
        __requestedGroup = ""
        searchAndDisplayHeaderGroup(group)
    }

    function __releaseMaster(master) {
        var type = master.editableType
        var taken = __registry.removeMaster(master)
        for (var i = 0; i < taken.length; ++i)
            taken[i].control.destroy()
        var kept = __registry.controls
        var groups = []
        for (var g = 0; g < __groups.length; ++g) {
            var used = __groups[g].external || kept.some(function (record) {
                return record.group === __groups[g].name
            })
            if (used)
                groups.push(__groups[g])
            else
                __groups[g].panel.destroy()
        }
        var currentGone = __groupIndex(currentGroup) >= 0
                && groups.every(function (group) { return group.name !== currentGroup })
        __groups = groups
        master.target.destroy()
        master.destroy()
        var typeLeft = __registry.masters.some(function (other) {
            return other.editableType === type
        })
        if (!typeLeft)
            __types = __types.filter(function (name) { return name !== type })
        if (currentEditableType === type && !typeLeft)
            currentEditableType = __types.length > 0 ? __types[0] : ""
        if (currentGone || __groupIndex(currentGroup) < 0)
            __showGroup(__groups.length > 0 ? 0 : -1)
        else
            __updateGroupButtons()
    }

    onVisibleChanged: {
        if (__started && visible)
            visibilityTimer.restart()
    }

    Component.onCompleted: {
        __content = contentDelegate ? contentDelegate.createObject(itemEditor, {
            itemEditor: itemEditor }) : null
        if (!__content)
            console.log("[ItemEditor] ERROR: creating content or group delegate failed!")
        __started = true
        var waiting = __waitingForStart
        __waitingForStart = []
        for (var i = 0; i < waiting.length; ++i)
            createEditableComponent(waiting[i])
    }

    // The masters, controls and panels are the editor's children and go with it.
    Component.onDestruction: {
        __registry.clear()
        __instances = []
        itemEditorDestroyed()
    }
}
