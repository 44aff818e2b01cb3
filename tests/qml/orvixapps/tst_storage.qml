import QtQuick 2.12
import QtTest 1.12
import QtQuick.LocalStorage 2.0 as Sql
import Zento 3.0

// The key/value store and the game settings on the engine's offline storage.
TestCase {
    id: testCase
    name: "Storage"

    Storage {
        id: store
        databaseName: "storagetest"
    }

    SignalSpy {
        id: errorSpy
        target: store
        signalName: "storageError"
    }

    function init() {
        store.clearAll()
        errorSpy.clear()
    }

    function test_roundTrip_data() {
        return [
            { tag: "object", value: { x: 1, y: [2] } },
            { tag: "array", value: [1, "two", { three: 3 }] },
            { tag: "text", value: "hello" },
            { tag: "number", value: 42.5 },
            { tag: "false", value: false },
            { tag: "null", value: null },
        ]
    }

    function test_roundTrip(data) {
        compare(store.setValue("key", data.value), 1)
        var read = store.getValue("key")
        compare(read, data.value)
        if (data.value !== null && typeof data.value === "object")
            verify(read !== data.value)
        compare(errorSpy.count, 0)
    }

    function test_callback() {
        store.setValue("withCallback", { a: 1 })
        var seen
        compare(store.getValue("withCallback", function (value) { seen = value }), undefined)
        compare(seen, { a: 1 })
    }

    function test_numberAndTextKeysShareARow() {
        store.setValue(5, "five")
        compare(store.getValue("5"), "five")
        store.setValue("5", "FIVE")
        compare(store.getValue(5), "FIVE")
    }

    // The rows of the store's table, read past the store.
    function rowCount() {
        var identifier = system.getConfigValue("identifier")
        var name = (identifier === undefined || identifier === null ? "" : identifier) + "-storagetest"
        var db = Sql.LocalStorage.openDatabaseSync(name, "1.0", "StorageDatabase", 100000)
        var count = 0
        db.readTransaction(function (tx) {
            count = tx.executeSql("SELECT COUNT(*) AS n FROM settings").rows.item(0).n
        })
        return count
    }

    // A value without JSON text fails like any write: no exception out of the call.
    function test_unserialisableValueReportsError() {
        var cyclic = { name: "loop" }
        cyclic.self = cyclic
        var result
        try {
            result = store.setValue("cyclic", cyclic)
        } catch (error) {
            fail("setValue threw: " + error)
        }
        compare(result, undefined)
        compare(errorSpy.count, 1)
        compare(errorSpy.signalArguments[0][0].code, 11)
        compare(errorSpy.signalArguments[0][0].requestType, "setValue")
        compare(store.getValue("cyclic"), undefined)
        compare(rowCount(), 0)
        // The store goes on working.
        compare(store.setValue("plain", { name: "plain" }), 1)
        compare(store.getValue("plain"), { name: "plain" })
    }

    function test_emptyKeyRefused() {
        store.setValue("kept", 1)
        compare(rowCount(), 1)
        errorSpy.clear()
        for (var i = 0; i < 2; ++i) {
            ignoreWarning("WARNING: Storage: setValue() refused an empty key")
            compare(store.setValue("", i), undefined)
        }
        compare(rowCount(), 1)
        compare(errorSpy.count, 2)
        compare(errorSpy.signalArguments[1][0].code, 11)
        ignoreWarning("WARNING: Storage: getValue() refused an empty key")
        compare(store.getValue(""), undefined)
        compare(errorSpy.count, 3)
        compare(errorSpy.signalArguments[2][0].code, 10)
        ignoreWarning("WARNING: Storage: clearValue() refused an empty key")
        store.clearValue("")
        compare(rowCount(), 1)
        compare(store.getValue("kept"), 1)
    }

    function test_missReportsError() {
        compare(store.getValue("nothing here"), undefined)
        compare(errorSpy.count, 1)
        var error = errorSpy.signalArguments[0][0]
        compare(error.code, 10)
        compare(error.message, "getValue for key 'nothing here' failed")
        compare(error.requestType, "getValue")
    }

    function test_quotesInKeysAndValues_data() {
        return [
            { tag: "single", key: "it's", value: "don't" },
            { tag: "double", key: "say \"hi\"", value: "\"quoted\"" },
            { tag: "injection", key: "x'); DROP TABLE settings; --", value: "'); DELETE FROM settings; --" },
        ]
    }

    function test_quotesInKeysAndValues(data) {
        store.setValue("other", 1)
        compare(store.setValue(data.key, data.value), 1)
        compare(store.getValue(data.key), data.value)
        compare(store.getValue("other"), 1)
        store.clearValue(data.key)
        compare(store.getValue(data.key), undefined)
        compare(store.getValue("other"), 1)
    }

    function test_clearAll() {
        store.setValue("a", 1)
        store.clearAll()
        compare(store.getValue("a"), undefined)
        compare(store.setValue("a", 2), 1)
    }

    function test_twoStoresShareOneTable() {
        var other = Qt.createQmlObject("import Zento 3.0; Storage { databaseName: \"storagetest\" }",
                                       testCase)
        store.setValue("shared", [1, 2])
        compare(other.getValue("shared"), [1, 2])
        other.destroy()
    }

    Component {
        id: settingsComponent
        Settings {}
    }

    function test_settingsStoreAndReload() {
        var first = settingsComponent.createObject(testCase)
        first.clearAll()
        first.destroy()
        var fresh = settingsComponent.createObject(testCase)
        verify(fresh.fullyCompleted)
        compare(fresh.getValue("soundEnabled"), true)
        compare(fresh.getValue("maximumHighscore"), 0)
        compare(fresh.getValue("customData"), {})
        fresh.soundEnabled = false
        fresh.username = "ada"
        fresh.destroy()
        var restarted = settingsComponent.createObject(testCase)
        compare(restarted.soundEnabled, false)
        compare(restarted.username, "ada")
        restarted.destroy()
    }

    Component {
        id: missCountingSettings
        Settings {
            property var missedKeys: []
            onStorageError: {
                if (errorData.code === 10)
                    missedKeys.push(errorData.message)
            }
        }
    }

    // A first start reads all six properties in one go: each miss is reported as getValue
    // reports it, and the defaults are stored together.
    function test_settingsFirstStartReportsMissesAndStoresDefaults_data() {
        return [
            { tag: "all", ignored: [], misses: 6 },
            { tag: "username ignored", ignored: ["username"], misses: 5 },
        ]
    }

    function test_settingsFirstStartReportsMissesAndStoresDefaults(data) {
        var other = Qt.createQmlObject("import Zento 3.0; Storage { databaseName: \"settings\" }",
                                       testCase)
        other.clearAll()
        var first = missCountingSettings.createObject(testCase,
                                                      { ignoredPropertiesForStoring: data.ignored })
        verify(first.fullyCompleted)
        compare(first.missedKeys.length, data.misses)
        compare(first.missedKeys[0], "getValue for key 'soundEnabled' failed")
        compare(other.getValue("particlesEnabled"), true)
        compare(other.getValue("customData"), {})
        compare(other.getValue("username"), data.ignored.length > 0 ? undefined : "")
        first.destroy()
        var second = missCountingSettings.createObject(testCase)
        compare(second.missedKeys.length, data.ignored.length)
        second.destroy()
        other.destroy()
    }

    function test_settingsIgnoredProperty() {
        var seed = settingsComponent.createObject(testCase)
        seed.username = "stored"
        seed.destroy()
        var ignoring = settingsComponent.createObject(testCase,
                                                      { ignoredPropertiesForStoring: ["username"] })
        compare(ignoring.username, "")
        ignoring.username = "changed"
        compare(ignoring.getValue("username"), "stored")
        ignoring.destroy()
    }
}
