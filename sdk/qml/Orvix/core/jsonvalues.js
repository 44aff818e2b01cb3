.pragma library

// Helpers for the JSON values that the game library keeps, stores and sends.

// A deep copy of a JSON value: functions and undefined members are left out, dates become
// their ISO texts. Undefined stays undefined (JSON has no text for it).
function copy(value) {
    return value === undefined ? undefined : JSON.parse(JSON.stringify(value))
}

// Whether the value is a JSON object: neither null nor an array.
function isObject(value) {
    return value !== null && typeof value === "object" && !Array.isArray(value)
}

// The value when it is a JSON object, else a new empty object.
function objectOrEmpty(value) {
    return isObject(value) ? value : {}
}
