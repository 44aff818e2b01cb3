// Key/value rows of one Storage in an SQLite database of the offline-storage folder. Keys and
// values always travel as bound parameters. Every call is one transaction: a start-up that reads
// or writes several keys does it in one, since each committed write transaction waits for the disk.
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
    return database
}

function createTable(tx)
{
    tx.executeSql("CREATE TABLE IF NOT EXISTS settings(setting TEXT UNIQUE, value TEXT)")
}

// Runs work(tx) in one transaction; the first one of the store also creates the table, so that a
// start-up does not pay a transaction of its own for it.
function run(store, readOnly, work)
{
    var db = open(store)
    if (!tableReady) {
        db.transaction(function(tx) {
            createTable(tx)
            work(tx)
        })
        tableReady = true
    } else if (readOnly) {
        db.readTransaction(work)
    } else {
        db.transaction(work)
    }
}

function parse(store, key, text)
{
    if (store.logOutputStorageEnabled)
        console.debug("Storage: getValue", key, text)
    if (text === undefined || text === null || text === "")
        return undefined
    return JSON.parse(text)
}

function selectText(tx, key)
{
    var rows = tx.executeSql("SELECT value FROM settings WHERE setting=?", [ String(key) ]).rows
    return rows.length > 0 ? rows.item(0).value : undefined
}

function getValue(store, key)
{
    return getValues(store, [ key ])[0]
}

// The values of all keys, read in one transaction; undefined where a key has no value.
function getValues(store, keys)
{
    var texts = []
    run(store, true, function(tx) {
        for (var i = 0; i < keys.length; ++i)
            texts.push(selectText(tx, keys[i]))
    })
    var values = []
    for (var j = 0; j < keys.length; ++j)
        values.push(parse(store, keys[j], texts[j]))
    return values
}

function setValue(store, key, value)
{
    return setValues(store, [ key ], [ value ])
}

// Writes keys[i] = values[i] for every i in one transaction: 1 when every row was written,
// undefined when the transaction failed (then none was).
function setValues(store, keys, values)
{
    var written = 0
    var texts = []
    try {
        // A value that has no JSON text (a cyclic object) fails the write like a failed statement.
        texts = values.map(function(value) { return JSON.stringify(value) })
        run(store, false, function(tx) {
            for (var i = 0; i < keys.length; ++i) {
                written += tx.executeSql("INSERT OR REPLACE INTO settings VALUES (?, ?)", [
                                   String(keys[i]), texts[i] === undefined ? "" : texts[i]
                               ]).rowsAffected > 0 ? 1 : 0
            }
        })
    } catch (error) {
        written = 0
    }
    if (store.logOutputStorageEnabled) {
        for (var j = 0; j < keys.length; ++j)
            console.debug("Storage: setValue", keys[j], texts[j])
    }
    return keys.length > 0 && written === keys.length ? 1 : undefined
}

function clearValue(store, key)
{
    run(store, false, function(tx) {
        tx.executeSql("DELETE FROM settings WHERE setting=?", [ String(key) ])
    })
    if (store.logOutputStorageEnabled)
        console.debug("Storage: clearValue", key)
}

function clearAll(store)
{
    run(store, false, function(tx) {
        tx.executeSql("DROP TABLE IF EXISTS settings")
        createTable(tx)
    })
    if (store.logOutputStorageEnabled)
        console.debug("Storage: clearAll")
}
