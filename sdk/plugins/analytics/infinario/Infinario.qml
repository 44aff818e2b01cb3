import QtQuick 2.0
import QtQuick.LocalStorage 2.0
import OrvixPlugins.internal 1.0

// Customer analytics client: identities, customer updates and events go into a persistent
// local queue and are posted in batches to the service's bulk endpoint. Nothing is queued,
// no session runs and nothing is sent until both `target` and `token` are set; the first call
// turned away for that says which is missing.
Item {
    id: infinario

    property string token: ""
    // Base URL of the service's HTTP API, for example "https://api.example.com". Empty: off.
    property string target: ""
    property bool automaticFlushing: true
    property string registered: ""
    property string cookie: ""
    property string sdk: "Zento"
    // Milliseconds after which a bulk request that the service does not answer is given up;
    // its commands stay queued for the next flush.
    property int requestTimeout: 30000

    // Intervals in milliseconds; tests shorten them.
    property int __flushDelay: 10000
    property int __automaticFlushInterval: 3600000
    property int __sessionPingInterval: 1000
    property int __sessionTimeout: 20000

    readonly property int __batchLimit: 50
    readonly property int __maxRetries: 20
    readonly property int __flushCount: 50

    property bool __identified: false
    property int __counter: __flushCount
    property bool __flushing: false
    property bool __flushAgain: false
    property bool __warnedUnconfigured: false

    function identify(customer, properties) {
        if (!__configured())
            return
        var ids = typeof customer === "string" ? { registered: customer } : (customer || {})
        var newRegistered = ids.registered !== undefined ? String(ids.registered) : registered
        cookie = __cookie()
        if (__identified) {
            __sessionPing(true, function() { registered = newRegistered })
        } else {
            registered = newRegistered
            __identified = true
        }
        update(properties)
    }

    function update(properties) {
        if (!__configured())
            return
        if (!__identified)
            identify()
        __queue({ name: "crm/customers",
                  data: { ids: __customerIds(), project_id: token, properties: properties || {} } })
        if (automaticFlushing)
            __scheduleFlush()
    }

    function track(type, properties, timestamp) {
        if (!__configured())
            return
        if (!__identified)
            identify()
        if (typeof properties === "number") {
            timestamp = properties
            properties = {}
        }
        if (timestamp === undefined)
            timestamp = Math.floor(Date.now() / 1000)
        __queue({ name: "crm/events",
                  data: { customer_ids: __customerIds(), project_id: token,
                          properties: properties || {}, type: type, age: timestamp } })
        if (automaticFlushing)
            __scheduleFlush()
    }

    // Sends queued commands. A flush asked for while another one waits for its answer runs
    // after that one, so that no batch goes out twice.
    function flush() {
        if (!__configured())
            return
        if (__flushing) {
            __flushAgain = true
            return
        }
        __flushing = true
        __runBatch(__maxRetries)
    }

    function disableAutomaticFlushing() {
        automaticFlushing = false
        hourlyTimer.stop()
    }

    function enableAutomaticFlushing() {
        automaticFlushing = true
        hourlyTimer.restart()
    }

    function _clear() {
        __db().transaction(function(tx) {
            tx.executeSql("DELETE FROM commands")
            tx.executeSql("DELETE FROM preferences")
        })
    }

    function __printCommands() { __printRows("commands") }
    function __printPreferences() { __printRows("preferences") }

    function __printRows(table) {
        __db().readTransaction(function(tx) {
            var rows = tx.executeSql("SELECT * FROM " + table).rows
            for (var i = 0; i < rows.length; ++i)
                console.log("Row #" + i + ": " + JSON.stringify(rows.item(i)))
        })
    }

    function __configured() {
        if (target !== "" && token !== "")
            return true
        if (!__warnedUnconfigured) {
            __warnedUnconfigured = true
            var missing = []
            if (target === "")
                missing.push("target")
            if (token === "")
                missing.push("token")
            console.warn("Infinario: " + missing.join(" and ")
                         + " not set; nothing is queued or sent.")
        }
        return false
    }

    function __db() {
        var db = LocalStorage.openDatabaseSync("InfinarioDB", "1.0",
                                               "Infinario events temporary store", 1000000)
        db.transaction(function(tx) {
            tx.executeSql("CREATE TABLE IF NOT EXISTS commands (id INTEGER PRIMARY KEY AUTOINCREMENT, "
                          + "command TEXT NOT NULL, retries INTEGER NOT NULL DEFAULT 0)")
            tx.executeSql("CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, "
                          + "value TEXT NOT NULL)")
        })
        return db
    }

    function __loadPreferences() {
        var preferences = {}
        __db().readTransaction(function(tx) {
            var rows = tx.executeSql("SELECT key, value FROM preferences").rows
            for (var i = 0; i < rows.length; ++i)
                preferences[rows.item(i).key] = rows.item(i).value
        })
        return preferences
    }

    // Writes the preferences that differ from the stored ones, and only those.
    function __storePreferences(preferences) {
        var stored = __loadPreferences()
        __db().transaction(function(tx) {
            for (var key in preferences) {
                if (stored[key] !== String(preferences[key]))
                    tx.executeSql("INSERT OR REPLACE INTO preferences (key, value) VALUES (?, ?)",
                                  [key, String(preferences[key])])
            }
        })
    }

    function __cookie() {
        var preferences = __loadPreferences()
        if (!preferences.cookie) {
            preferences.cookie = __generateCookie()
            __storePreferences({ cookie: preferences.cookie })
        }
        return preferences.cookie
    }

    function __generateCookie() {
        function piece() {
            var text = Math.random().toString(16).substr(2, 8)
            while (text.length < 8)
                text += "0"
            return text
        }
        var first = piece(), second = piece(), third = piece(), fourth = piece()
        return first + "-" + second.substr(0, 4) + "-" + second.substr(4, 4) + "-"
                + third.substr(0, 4) + "-" + third.substr(4, 4) + fourth
    }

    function __customerIds() {
        return { registered: registered, cookie: cookie }
    }

    function __queue(command) {
        __db().transaction(function(tx) {
            tx.executeSql("INSERT INTO commands (command, retries) VALUES (?, 0)",
                          [JSON.stringify(command)])
        })
    }

    function __scheduleFlush() {
        if (__counter > 0) {
            --__counter
            delayedFlushTimer.restart()
        } else {
            __counter = __flushCount
            delayedFlushTimer.stop()
            flush()
        }
    }

    function __sessionPing(forceRestart, restartCallback) {
        if (!__configured())
            return
        var preferences = __loadPreferences()
        var now = Date.now()
        var session = { sdk: sdk, platform: Qt.platform.os }
        if (preferences.sessionStart === undefined) {
            if (restartCallback)
                restartCallback()
            preferences.sessionStart = preferences.sessionEnd = now
            __storePreferences(preferences)
            track("session_start", session)
            return
        }
        var start = Number(preferences.sessionStart)
        var end = Number(preferences.sessionEnd)
        if (end + __sessionTimeout < now || forceRestart) {
            __storePreferences({ sessionStart: now, sessionEnd: now })
            track("session_end", { sdk: sdk, platform: Qt.platform.os,
                                   duration: Math.round((end - start) / 1000) })
            if (restartCallback)
                restartCallback()
            track("session_start", session)
            return
        }
        __storePreferences({ sessionEnd: now })
    }

    function __takeBatch() {
        var batch = []
        __db().readTransaction(function(tx) {
            var rows = tx.executeSql("SELECT id, command FROM commands ORDER BY id LIMIT ?",
                                     [__batchLimit]).rows
            for (var i = 0; i < rows.length; ++i)
                batch.push({ id: rows.item(i).id, command: JSON.parse(rows.item(i).command) })
        })
        return batch
    }

    function __queueEmpty() {
        var empty = true
        __db().readTransaction(function(tx) {
            empty = tx.executeSql("SELECT COUNT(*) AS n FROM commands").rows.item(0).n === 0
        })
        return empty
    }

    function __flushDone() {
        __flushing = false
        if (__flushAgain) {
            __flushAgain = false
            flush()
        }
    }

    function __runBatch(budget) {
        var batch = __takeBatch()
        if (batch.length === 0) {
            __flushDone()
            return
        }
        var nowSeconds = Date.now() / 1000
        var commands = []
        for (var i = 0; i < batch.length; ++i) {
            var command = batch[i].command
            if (command.name === "crm/events" && command.data.age !== undefined)
                command.data.age = nowSeconds - command.data.age
            commands.push(command)
        }
        var headers = { "Content-Type": "application/json", "Accept": "application/json" }
        requester.post(target + "/bulk", headers, JSON.stringify({ commands: commands }),
                       function(status, responseText) {
            var response = null
            try {
                response = JSON.parse(responseText)
            } catch (e) {
                response = null
            }
            if (!response || !Array.isArray(response.results)) {
                __flushDone()
                return
            }
            var sent = __applyResults(batch, response.results)
            if (sent || __queueEmpty() || --budget <= 0)
                __flushDone()
            else
                __runBatch(budget)
        })
    }

    // Deletes the commands the service took, counts a failed attempt for the others that it
    // did not ask to retry. Answers whether any command succeeded or failed.
    function __applyResults(batch, results) {
        var succeeded = [], failed = []
        for (var i = 0; i < batch.length; ++i) {
            var status = i < results.length && results[i] && results[i].status !== undefined
                    ? String(results[i].status).toLowerCase() : ""
            if (status === "ok")
                succeeded.push(batch[i].id)
            else if (status !== "retry")
                failed.push(batch[i].id)
        }
        __db().transaction(function(tx) {
            for (var s = 0; s < succeeded.length; ++s)
                tx.executeSql("DELETE FROM commands WHERE id = ?", [succeeded[s]])
            for (var f = 0; f < failed.length; ++f)
                tx.executeSql("UPDATE commands SET retries = retries + 1 WHERE id = ?", [failed[f]])
            tx.executeSql("DELETE FROM commands WHERE retries > ?", [__maxRetries])
        })
        console.debug("Infinario: sent commands; " + succeeded.length + " successful, "
                      + failed.length + " failed out of " + batch.length)
        return succeeded.length > 0 || failed.length > 0
    }

    AnalyticsRequester {
        id: requester
        timeout: infinario.requestTimeout
    }

    Timer {
        id: sessionTimer
        interval: infinario.__sessionPingInterval
        repeat: true
        running: true
        onTriggered: infinario.__sessionPing(false)
    }

    Timer {
        id: delayedFlushTimer
        interval: infinario.__flushDelay
        onTriggered: infinario.flush()
    }

    Timer {
        id: hourlyTimer
        interval: infinario.__automaticFlushInterval
        repeat: true
        running: infinario.automaticFlushing
        onTriggered: infinario.flush()
    }
}
