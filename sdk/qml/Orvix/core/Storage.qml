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
        var value = Rows.getValue(storage, key)
        if (value === undefined) {
            storageError({ code: 10, message: "getValue for key '" + key + "' failed",
                           requestType: "getValue" })
            return undefined
        }
        if (callback) {
            callback(value)
            return undefined
        }
        return value
    }

    function setValue(key, value) {
        var result = Rows.setValue(storage, key, value)
        if (result === undefined) {
            console.log("ERROR: Storage: call of Storage.setData() was not successful for key", key)
            storageError({ code: 11,
                           message: "setValue for key '" + key + "' and value '" + value + "' failed",
                           requestType: "setValue" })
        }
        return result
    }

    function clearValue(key) {
        Rows.clearValue(storage, key)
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
