.pragma library
.import "../core/jsonvalues.js" as JsonValues

// The value kinds of editable properties and their JSON forms.

// The editor's type name of a property value: "boolean", "number", "string", "url", "color",
// "point", "list", or the value's own kind for anything else.
function typeOf(value) {
    if (Array.isArray(value))
        return "list"
    var kind = typeof value
    if (kind !== "object" || value === null)
        return kind
    if (String(value).indexOf("QPointF(") === 0)
        return "point"
    var json = JSON.stringify(value)
    if (typeof JSON.parse(json) === "string")
        return "url"
    if (value.hslHue !== undefined && value.valid !== undefined)
        return "color"
    return String(value).replace(/\(.*$/, "")
}

// The type of a listed property: the meta data's "propertyType", else the value's.
function propertyTypeOf(target, name, meta) {
    if (meta && typeof meta.propertyType === "string" && meta.propertyType !== "")
        return meta.propertyType
    return typeOf(target[name])
}

// A name that may be declared as a QML property.
function isPropertyName(name) {
    return /^[a-z_][A-Za-z0-9_]*$/.test(name)
}

// The listed properties of a properties map, groups followed: [{name, meta, group}]. A key
// that is a property of the target is a property, any other key names a group.
function flatten(properties, target, group) {
    var result = []
    for (var key in properties) {
        var meta = properties[key]
        if (key in target)
            result.push({ name: key, meta: meta && typeof meta === "object" ? meta : {}, group: group })
        else if (meta && typeof meta === "object")
            result = result.concat(flatten(meta, target, key))
    }
    return result
}

// "x,y", "(x, y)", "QPointF(x, y)" or {x, y} as {x, y}; undefined for anything else.
function pointOf(value) {
    if (value && typeof value === "object" && typeof value.x === "number"
            && typeof value.y === "number")
        return { x: value.x, y: value.y }
    var match = /^\s*(?:QPointF)?\(?\s*(-?[0-9.eE+-]+)\s*,\s*(-?[0-9.eE+-]+)\s*\)?\s*$/
            .exec(String(value))
    if (!match || isNaN(Number(match[1])) || isNaN(Number(match[2])))
        return undefined
    return { x: Number(match[1]), y: Number(match[2]) }
}

function pointText(point) {
    return point.x + "," + point.y
}

// A URL as text relative to the folder base when it lies inside it.
function relativeUrl(url, base) {
    var text = String(url)
    return base !== "" && text.indexOf(base) === 0 ? text.substring(base.length) : text
}

// A relative URL resolved against the folder base; others as they are.
function resolvedUrl(url, base) {
    var text = String(url)
    if (text === "" || /^[A-Za-z][A-Za-z0-9+.-]*:/.test(text) || text.charAt(0) === "/")
        return text
    return base + text
}

// The JSON form of a property value: colours and points as text, URLs relative to base.
function jsonValue(value, type, base) {
    switch (type) {
    case "color": return String(value)
    case "point": return pointText(value)
    case "url": return relativeUrl(value, base)
    }
    return value === undefined ? null : JsonValues.copy(value)
}

// Whether two property values are equal, compared by their JSON texts. Colours, points and
// URLs compare by their text forms (a URL equals the same text): the JSON text of a colour or a
// point says nothing about its channels or coordinates.
function sameValue(a, b) {
    return comparableText(a) === comparableText(b)
}

function comparableText(value) {
    switch (typeOf(value)) {
    case "color":
    case "url":
        return JSON.stringify(String(value))
    case "point":
        return JSON.stringify(pointText(value))
    }
    return JSON.stringify(value)
}

// The number of decimals of a step size, for labels.
function decimalsOf(step) {
    var text = String(step)
    var dot = text.indexOf(".")
    return dot < 0 ? 0 : text.length - dot - 1
}
