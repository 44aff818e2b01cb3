.pragma library
.import "RoomKeys.js" as Keys

// The lobby filter of random matchmaking, an SQL-like text the matchmaking server evaluates:
// conditions "name op value" joined by AND. Every condition is built from a name and a value,
// never by pasting text: names must be identifiers and values become quoted literals, so that a
// value such as "x' OR 'a' = 'a" stays one text value.

var identifier = /^[A-Za-z_][A-Za-z0-9_]*$/
var operators = ["=", "<>", "<", "<=", ">", ">="]

function isIdentifier(name) {
    return typeof name === "string" && identifier.test(name)
}

// The literal of a value: a finite number, true/false, or a text in single quotes with its
// quotes doubled. Anything else gives null.
function literal(value) {
    if (typeof value === "number")
        return isFinite(value) ? String(value) : null
    if (typeof value === "boolean")
        return value ? "true" : "false"
    if (typeof value === "string")
        return "'" + value.replace(/'/g, "''") + "'"
    return null
}

// One condition, or null (with the reason in `errors`) when the name is not an identifier, the
// operator unknown or the value has no literal.
function condition(name, op, value, errors) {
    if (!isIdentifier(name)) {
        if (errors)
            errors.push("the filter property name " + JSON.stringify(name) + " is not an identifier")
        return null
    }
    if (operators.indexOf(op) === -1) {
        if (errors)
            errors.push("unknown filter operator " + JSON.stringify(op))
        return null
    }
    var text = literal(value)
    if (text === null) {
        if (errors)
            errors.push("the filter value of " + name + " is neither a number, a bool nor a text")
        return null
    }
    return name + " " + op + " " + text
}

// " AND name = value" for every entry of `properties`; null when one of them is refused.
function equalities(properties, errors) {
    var text = ""
    for (var name in properties) {
        var part = condition(name, "=", properties[name], errors)
        if (part === null)
            return null
        text += " AND " + part
    }
    return text
}

// The filter of one try of random matchmaking: rooms with a free slot, then `extra` (the
// project's own conditions, starting with " AND " when not empty) and, unless `ranking` is
// null, rooms whose ranking lies within `variance` of it.
function randomRoomFilter(extra, ranking, variance) {
    var filter = condition(Keys.hasFreeSlots, "=", 1) + " " + extra
    if (ranking !== null)
        filter += " AND " + condition(Keys.ranking, ">=", ranking - variance) + " AND "
                + condition(Keys.ranking, "<=", ranking + variance)
    return filter
}

// The project's filter properties as a room keeps them: {props, names}; null (with the reason
// in `errors`) when a name is not an identifier or a value has no literal.
function roomProperties(properties, errors) {
    var props = {}
    var names = []
    for (var name in properties) {
        if (!isIdentifier(name) || literal(properties[name]) === null) {
            errors.push("custom filter property " + JSON.stringify(name) + " refused")
            return null
        }
        props[name] = properties[name]
        names.push(name)
    }
    return {props: props, names: names}
}
