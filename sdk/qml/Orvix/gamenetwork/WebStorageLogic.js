// The pure parts of the synced key/value store: the deep merge of two values, the merge of two
// key indexes by their ISO 8601 times, and the checks of what the service answers.
.pragma library
.import "../core/jsonvalues.js" as JsonValues

// The marker value of a cleared key until the service confirms the deletion.
var deletedMarker = "_deleted_"

// An answer whose key index or key map names more keys than this is refused as a whole.
var maximumKeyCount = 10000

// A deep merge in which the source wins: fields of the source replace those of the target,
// maps and arrays merge recursively (arrays index by index, so a longer target keeps its extra
// elements). The target is changed in place and returned; a null, undefined or non-object
// target gives the source.
function merge(target, source) {
    if (target === null || target === undefined)
        return source
    if (typeof target !== "object" && typeof target !== "function")
        return source !== undefined ? source : target
    if (source === null || typeof source !== "object")
        return target
    var keys = Object.keys(source)
    for (var i = 0; i < keys.length; ++i) {
        var key = keys[i]
        var value = source[key]
        if (value === target || value === undefined)
            continue
        if (Array.isArray(value))
            target[key] = merge(Array.isArray(target[key]) ? target[key] : [], value)
        else if (JsonValues.isObject(value))
            target[key] = merge(JsonValues.isObject(target[key]) ? target[key] : {}, value)
        else
            target[key] = value
    }
    return target
}

function sameJson(first, second) {
    return JSON.stringify(first) === JSON.stringify(second)
}

// Milliseconds since the epoch of an ISO 8601 date and time ("2026-03-01T10:20",
// "2026-03-01T10:20:30.250+0100"; seconds, fraction and offset optional, an offset of a sign and
// four digits, with or without a colon, or "Z"; without an offset the time is UTC). NaN for
// anything else.
function parseIsoDate(text) {
    if (typeof text !== "string")
        return NaN
    var match = /^(\d{4})-(\d{2})-(\d{2})[T ](\d{2}):(\d{2})(?::(\d{2})(?:[.,](\d+))?)?(Z|([+-])(\d{2}):?(\d{2}))?$/
            .exec(text)
    if (!match)
        return NaN
    var milliseconds = match[7] ? Math.round(Number("0." + match[7]) * 1000) : 0
    var time = Date.UTC(Number(match[1]), Number(match[2]) - 1, Number(match[3]), Number(match[4]),
                        Number(match[5]), match[6] ? Number(match[6]) : 0, milliseconds)
    if (match[9]) {
        var offset = (Number(match[10]) * 60 + Number(match[11])) * 60000
        time += match[9] === "+" ? -offset : offset
    }
    return time
}

// Merges the service's key index with the device's: the result starts from the service's
// index; a key only the device has is added; for a key in both the newer "updatedAt" wins
// (a missing or unreadable device time, or equal times, keep the service's entry). Returns
// {index, keysToRead}: the keys whose service entry is newer, whose values are to be read.
function mergeIndexes(serverIndex, localIndex) {
    var index = JsonValues.copy(serverIndex) || {}
    var keysToRead = []
    for (var key in localIndex) {
        if (!(key in index)) {
            index[key] = JsonValues.copy(localIndex[key])
            continue
        }
        var localEntry = localIndex[key] || {}
        var serverEntry = index[key] || {}
        var localTime = parseIsoDate(localEntry.updatedAt)
        var serverTime = parseIsoDate(serverEntry.updatedAt)
        if (isNaN(localTime) || localTime === serverTime)
            continue
        if (isNaN(serverTime) || localTime > serverTime)
            index[key] = JsonValues.copy(localEntry)
        else
            keysToRead.push(key)
    }
    return {index: index, keysToRead: keysToRead}
}

// The service's value from its JSON text; text that is no JSON stays text.
function parseServerValue(text) {
    if (typeof text !== "string")
        return text
    try {
        return JSON.parse(text)
    } catch (e) {
        return text
    }
}

// Checks a read answer before anything of it is used: {error} when it is refused, else
// {values: key -> {value (parsed), text, updatedAt}, index (parsed, or undefined)}. Only keys
// that were asked for are taken; a key index must be a map of at most maximumKeyCount entries
// whose keys carry the store's prefix.
function checkReadAnswer(data, requestedKeys, indexKey, prefix) {
    if (!JsonValues.isObject(data))
        return {error: "the answer is no map of keys"}
    var keys = Object.keys(data)
    if (keys.length > maximumKeyCount)
        return {error: "the answer names " + keys.length + " keys"}
    var values = {}
    var index
    for (var i = 0; i < keys.length; ++i) {
        var key = keys[i]
        if (requestedKeys.indexOf(key) === -1)
            continue
        var entry = data[key]
        if (!JsonValues.isObject(entry) || typeof entry.value !== "string")
            return {error: "the entry of a key is no value"}
        var value
        try {
            value = JSON.parse(entry.value)
        } catch (e) {
            return {error: "the value of a key is no JSON text"}
        }
        if (key === indexKey) {
            if (!JsonValues.isObject(value))
                return {error: "the key index is no map"}
            var indexKeys = Object.keys(value)
            if (indexKeys.length > maximumKeyCount)
                return {error: "the key index names " + indexKeys.length + " keys"}
            for (var j = 0; j < indexKeys.length; ++j) {
                if (indexKeys[j].indexOf(prefix) !== 0 || indexKeys[j] === indexKey
                        || !JsonValues.isObject(value[indexKeys[j]]))
                    return {error: "the key index names a key outside the store"}
            }
            index = value
        }
        values[key] = {value: value, text: entry.value, updatedAt: entry.updated_at}
    }
    return {values: values, index: index}
}
