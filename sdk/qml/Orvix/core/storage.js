// Key/value rows of one Storage in an SQLite database of the offline-storage folder. Keys and
// values always travel as bound parameters.
.import QtQuick.LocalStorage 2.0 as Sql

var databaseFullName = ""
var database = null
var tableReady = false

function open(store)
{
    if (!database) {
        if (databaseFullName === "") {
            var identifier = typeof system !== "undefined" && system
                    ? system.getConfigValue("identifier")
                    : undefined
            databaseFullName = (identifier === undefined || identifier === null ? "" : identifier)
                    + "-" + store.databaseName
        }
        database = Sql.LocalStorage.openDatabaseSync(databaseFullName, "1.0", "StorageDatabase",
                                                     100000)
    }
    if (!tableReady) {
        database.transaction(function(tx) {
            tx.executeSql("CREATE TABLE IF NOT EXISTS settings(setting TEXT UNIQUE, value TEXT)")
        })
        tableReady = true
    }
    return database
}

function getValue(store, key)
{
    var text
    open(store).readTransaction(function(tx) {
        var rows = tx.executeSql("SELECT value FROM settings WHERE setting=?", [ String(key) ]).rows
        if (rows.length > 0)
        text = rows.item(0).value
    })
    if (store.logOutputStorageEnabled)
    console.debug("Storage: getValue", key, text)
    if (text === undefined || text === null || text === "")
    return undefined
    return JSON.parse(text)
}

function setValue(store, key, value)
{
    var affected = 0
    var text = JSON.stringify(value)
    try {
        open(store).transaction(function(tx) {
            affected = tx.executeSql("INSERT OR REPLACE INTO settings VALUES (?, ?)", [
                             String(key), text === undefined ? "" : text
                         ]).rowsAffected
        })
    } catch (error) {
        affected = 0
    }
    if (store.logOutputStorageEnabled)
        console.debug("Storage: setValue", key, text)
        return affected > 0 ? 1 : undefined
}

function clearValue(store, key)
{
    open(store).transaction(function(
            tx) { tx.executeSql("DELETE FROM settings WHERE setting=?", [ String(key) ]) })
    if (store.logOutputStorageEnabled)
    console.debug("Storage: clearValue", key)
}

function clearAll(store)
{
    open(store).transaction(function(tx) { tx.executeSql("DROP TABLE IF EXISTS settings") })
    tableReady = false
    open(store)
    if (store.logOutputStorageEnabled)
    console.debug("Storage: clearAll")
}
