import QtQuick 2.12
import "storage.js" as Rows

// A persistent key/value store: any JSON value under a text key, in the offline-storage
// database named after the app's identifier and databaseName.
Item {
    id: storage

    property string databaseName
    property bool cacheEnabled: false
    property bool logOutputStorageEnabled: false
    property bool clearAllAtStartup: false

    signal storageError(var errorData)

    function getValue(key, callback) {
        var value = __keyAccepted(key, "getValue") ? Rows.getValue(storage, key) : undefined
        if (value === undefined) {
            __readFailed(key)
            return undefined
        }
        if (callback) {
            callback(value)
            return undefined
        }
        return value
    }

    function setValue(key, value) {
        var result = __keyAccepted(key, "setValue") ? Rows.setValue(storage, key, value) : undefined
        if (result === undefined)
            __writeFailed(key, value)
        return result
    }

    // The values of several keys read in one transaction, undefined where none is stored; the
    // caller reports misses with __readFailed where getValue would.
    function __getValues(keys) {
        return Rows.getValues(storage, keys)
    }

    // Writes keys[i] = values[i] in one transaction, reporting a failure for each key as
    // setValue does; 1 when all were written.
    function __setValues(keys, values) {
        var result = Rows.setValues(storage, keys, values)
        if (result === undefined) {
            for (var i = 0; i < keys.length; ++i)
                __writeFailed(keys[i], values[i])
        }
        return result
    }

    function __readFailed(key) {
        storageError({ code: 10, message: "getValue for key '" + key + "' failed",
                       requestType: "getValue" })
    }

    function __writeFailed(key, value) {
        console.log("ERROR: Storage: call of Storage.setData() was not successful for key", key)
        storageError({ code: 11,
                       message: "setValue for key '" + key + "' and value '" + value + "' failed",
                       requestType: "setValue" })
    }

    function clearValue(key) {
        if (__keyAccepted(key, "clearValue"))
            Rows.clearValue(storage, key)
    }

    // The empty text names no row: the database would keep it as a key of its own on every
    // write that no read or clear reaches.
    function __keyAccepted(key, caller) {
        if (String(key) !== "")
            return true
        console.warn("WARNING: Storage: " + caller + "() refused an empty key")
        return false
    }

    function clearAll() {
        Rows.clearAll(storage)
    }

    onStorageError: {
        if (!errorData)
            console.log("ERROR: Storage.onStorageError called without errorData")
    }

    Component.onCompleted: {
        if (cacheEnabled) {
            console.log("WARNING: setting Storage::cacheEnabled to true is not supported in Orvix 2.0 yet")
            cacheEnabled = false
        }
        if (clearAllAtStartup)
            clearAll()
    }
}
