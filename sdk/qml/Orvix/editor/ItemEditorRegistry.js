.pragma library

// The property editor's registry: the masters by editable type and default group and the
// controls by master, group and property name, each also in order of creation; and the QML
// type and the delegate of each editor type name.

var qmlTypes = {
    "boolean": "bool", "number": "real", "double": "real", "string": "string", "color": "color",
    "point": "point", "url": "url"
}

// The editor's delegate property for each editor type name without a custom delegate.
var delegateNames = {
    "boolean": "boolDelegate", "number": "numberDelegate", "double": "numberDelegate",
    "point": "pointDelegate", "url": "textureDelegate", "color": "colorDelegate",
    "string": "stringDelegate", "list": "arrayDelegate"
}

// The QML type of a master's property of the editor type; "var" for any other type.
function qmlTypeOf(type) {
    return qmlTypes.hasOwnProperty(type) ? qmlTypes[type] : "var"
}

// The name of the editor's delegate property for the editor type; "" for any other type.
function delegateNameOf(type) {
    return delegateNames.hasOwnProperty(type) ? delegateNames[type] : ""
}

function keyOf(first, second) {
    return JSON.stringify([String(first), String(second)])
}

function Registry() {
    // The masters in order of creation, and the controls: {type, group, name, control, master}.
    this.masters = []
    this.controls = []
    this.mastersByKey = new Map()
    this.controlsByMaster = new Map()
}

// The first master of the type and default group, or null.
Registry.prototype.masterOf = function (type, group) {
    return this.mastersByKey.get(keyOf(type, group)) || null
}

Registry.prototype.addMaster = function (master) {
    this.masters.push(master)
    var key = keyOf(master.editableType, master.defaultGroup)
    if (!this.mastersByKey.has(key))
        this.mastersByKey.set(key, master)
}

// The master's control record of the group and property, or null.
Registry.prototype.controlOf = function (master, group, name) {
    var records = this.controlsByMaster.get(master)
    return records ? records.get(keyOf(group, name)) || null : null
}

Registry.prototype.addControl = function (record) {
    this.controls.push(record)
    var records = this.controlsByMaster.get(record.master)
    if (!records) {
        records = new Map()
        this.controlsByMaster.set(record.master, records)
    }
    var key = keyOf(record.group, record.name)
    if (!records.has(key))
        records.set(key, record)
}

// The control records of the master, in order of creation.
Registry.prototype.controlsOf = function (master) {
    return this.controls.filter(function (record) { return record.master === master })
}

// Takes the master and its control records out; answers the records taken.
Registry.prototype.removeMaster = function (master) {
    var taken = this.controlsOf(master)
    this.masters = this.masters.filter(function (other) { return other !== master })
    this.controls = this.controls.filter(function (record) { return record.master !== master })
    this.reindex()
    return taken
}

// Builds the lookups anew after types, default groups or groups were renamed.
Registry.prototype.reindex = function () {
    var masters = this.masters
    var controls = this.controls
    this.masters = []
    this.controls = []
    this.mastersByKey = new Map()
    this.controlsByMaster = new Map()
    for (var i = 0; i < masters.length; ++i)
        this.addMaster(masters[i])
    for (var c = 0; c < controls.length; ++c)
        this.addControl(controls[c])
}

Registry.prototype.clear = function () {
    this.masters = []
    this.controls = []
    this.mastersByKey = new Map()
    this.controlsByMaster = new Map()
}

function create() {
    return new Registry()
}
