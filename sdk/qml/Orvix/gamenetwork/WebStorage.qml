import QtQuick 2.12
import "../core"
import "../core/jsonvalues.js" as JsonValues
import "WebStorageLogic.js" as Logic

// A key/value store like Storage whose keys are also kept at the game network service, per
// user or for the whole application, across devices, restarts and times without a connection.
// Every value is stored locally as {data, metaData}; the keys the service has are listed in a
// synced key index; writes go out one at a time from a queue that is stored with the values.
// A write that another device overtook comes back as a conflict and is resolved by
// dataConflictStrategy.
Item {
    id: webStorage

    property string databaseName: "defaultDBName"
    property bool perUserStore: true
    property string dataConflictStrategy: "serverDataMergesClientData"
    property bool syncLocalValueToServerIfExistsLocallyButNotOnServer: true
    property var ignoredKeysForServerSyncMap: ({})
    property bool clearAllLocallyAtStartup: false
    property bool clearAllAtStartup: false
    property bool inServerSync: false
    property bool initiallyInServerSync: false
    property bool initiallyInServerSyncOrError: false
    property var gameNetworkItem: typeof gameNetwork !== "undefined" ? gameNetwork : null
    property string allKeysIdentifier: __prefix + "___allKeys"
    readonly property alias webStorageInternal: localStorage
    property alias logOutputStorageEnabled: localStorage.logOutputStorageEnabled

    readonly property string __prefix: databaseName + "_"
    readonly property string __queueKey: "_requestQueue"
    property bool __started: false
    property bool __queueRestored: false
    // The request at the transport, and the ones waiting: {type: "write", key, value, callback}
    // or {type: "read", keys, callback}.
    property var __current: null
    property var __queue: []
    // While a response is handled, the requests it makes wait for the queue.
    property bool __handling: false
    // The last write could not reach the service: the queue waits for the connection.
    property bool __offline: false

    signal writeConflict(var data)
    signal readValueFinished(var data)
    signal writeValueFinished(var data)
    signal clearValueFinished(var data)
    signal errorAndNotInitiallySynced

    onInitiallyInServerSyncChanged: {
        if (initiallyInServerSync)
            initiallyInServerSyncOrError = true
    }

    Storage {
        id: localStorage
        databaseName: webStorage.perUserStore ? webStorage.databaseName
                                              : "_applicationStore" + webStorage.databaseName
    }

    Connections {
        target: webStorage.gameNetworkItem
        ignoreUnknownSignals: true
        function onSynchAllStorages() { webStorage.__afterLogin() }
        function onClearAllStorages() { webStorage.clearAll() }
        function onClearAllStoragesLocally() {
            webStorage.__queue = []
            webStorage.clearAllLocally()
        }
        function onUserIdChangedOrAboutToChange() {
            webStorage.inServerSync = false
            webStorage.initiallyInServerSync = false
            webStorage.initiallyInServerSyncOrError = false
        }
        function onError(errorData) {
            if (!webStorage.initiallyInServerSync) {
                webStorage.initiallyInServerSyncOrError = true
                webStorage.errorAndNotInitiallySynced()
            }
        }
    }

    Connections {
        target: webStorage.gameNetworkItem ? webStorage.gameNetworkItem.api : null
        ignoreUnknownSignals: true
        function onConnectionErrorChanged() {
            if (!webStorage.gameNetworkItem.api.connectionError)
                webStorage.__resume()
        }
    }

    // While the service cannot be reached, the first waiting write is tried again, at growing
    // intervals; a write that gets through, or a new login, ends the waiting at once.
    Timer {
        id: retryTimer
        interval: 1000
        onTriggered: {
            interval = Math.min(interval * 2, 60000)
            webStorage.__resume()
        }
    }

    Component.onCompleted: {
        if (clearAllLocallyAtStartup)
            localStorage.clearAll()
        __restoreQueue()
        __started = true
        if (gameNetworkItem && gameNetworkItem.authenticated)
            __afterLogin()
        if (clearAllAtStartup)
            clearAll()
    }

    // Keys and entries

    function __prefixed(key) {
        var text = String(key)
        return text.indexOf(__prefix) === 0 ? text : __prefix + text
    }
    function __unprefixed(key) {
        var text = String(key)
        return text.indexOf(__prefix) === 0 ? text.substring(__prefix.length) : text
    }
    function __entry(prefixedKey) {
        var entry = localStorage.__getValues([prefixedKey])[0]
        return JsonValues.isObject(entry) && JsonValues.isObject(entry.metaData) ? entry : undefined
    }
    function __storeEntry(prefixedKey, entry) {
        localStorage.setValue(prefixedKey, entry)
    }
    function __newEntry(value, inSync, updatedAt) {
        return {data: value, metaData: {inServerSync: inSync, updatedAt: updatedAt,
                deletedLocally: value === Logic.deletedMarker}}
    }
    function __localIndex() {
        var entry = __entry(allKeysIdentifier)
        return entry && JsonValues.isObject(entry.data) ? entry.data : {}
    }
    function __ignored(prefixedKey) {
        var map = ignoredKeysForServerSyncMap || {}
        return map[__unprefixed(prefixedKey)] === true || map[prefixedKey] === true
    }

    function getValue(key) {
        var entry = __entry(__prefixed(key))
        if (!entry || entry.data === Logic.deletedMarker)
            return undefined
        return entry.data
    }

    function getMetaValue(key) {
        var entry = __entry(__prefixed(key))
        return entry ? entry.metaData : undefined
    }

    function setMetaValue(key, metaData) {
        var prefixedKey = __prefixed(key)
        var entry = __entry(prefixedKey)
        if (!entry) {
            console.error("ERROR: WebStorage: setMetaValue: no value is stored for key", key)
            return
        }
        entry.metaData = metaData
        __storeEntry(prefixedKey, entry)
    }

    // The keys of the local key index, with the store's prefix.
    function getAllKeysLocal() {
        return Object.keys(__localIndex())
    }

    function setValue(key, value, callback) {
        try {
            JSON.stringify(value)
        } catch (e) {
            // A value without JSON text (a cyclic object) can be neither stored nor sent.
            console.error("ERROR: WebStorage: setValue: the value of key", key, "has no JSON text:", e)
            return
        }
        var prefixedKey = __prefixed(key)
        var entry = __entry(prefixedKey)
        if (!entry) {
            entry = __newEntry(value, false, undefined)
        } else if (initiallyInServerSync && entry.metaData.inServerSync
                   && Logic.sameJson(entry.data, value)) {
            console.log("WebStorage: the value of key", key, "is unchanged: nothing is sent")
            return
        } else {
            entry.data = value
            entry.metaData.inServerSync = false
        }
        entry.metaData.deletedLocally = value === Logic.deletedMarker
        __storeEntry(prefixedKey, entry)
        if (__ignored(prefixedKey))
            return
        __enqueue({type: "write", key: prefixedKey, value: value, callback: callback})
    }

    function clearValue(key, callback) {
        setValue(key, Logic.deletedMarker, callback)
    }

    function clearAll() {
        var keys = getAllKeysLocal()
        for (var i = 0; i < keys.length; ++i)
            clearValue(keys[i])
        setValue(allKeysIdentifier, {})
    }

    function clearAllLocally() {
        localStorage.clearAll()
        __storeQueue()
    }

    function synchWithServer() {
        __enqueue({type: "read", keys: [allKeysIdentifier]})
    }

    function getServerValue(keys, callback) {
        var list = Array.isArray(keys) ? keys : [__prefixed(keys)]
        __enqueue({type: "read", keys: list, callback: callback})
    }

    // The queue

    function __restoreQueue() {
        if (__queueRestored)
            return
        __queueRestored = true
        var stored = localStorage.__getValues([__queueKey])[0]
        if (!Array.isArray(stored)) {
            localStorage.setValue(__queueKey, [])
            return
        }
        var restored = []
        for (var i = 0; i < stored.length; ++i) {
            if (JsonValues.isObject(stored[i]) && typeof stored[i].key === "string")
                restored.push({type: "write", key: __prefixed(stored[i].key),
                                  value: stored[i].value, restored: true})
        }
        __queue = restored.concat(__queue)
    }

    function __storeQueue() {
        var writes = []
        var all = (__current ? [__current] : []).concat(__queue)
        for (var i = 0; i < all.length; ++i) {
            if (all[i].type === "write")
                writes.push({key: all[i].key, value: all[i].value})
        }
        localStorage.setValue(__queueKey, writes)
    }

    function __enqueue(request) {
        inServerSync = false
        if (!__started) {
            console.error("ERROR: WebStorage: a request before the store started; the stored queue is read first")
            __restoreQueue()
        }
        // The key index is written as it is when its write goes out: one waiting write of it
        // is enough.
        if (request.type === "write" && request.key === allKeysIdentifier) {
            for (var i = 0; i < __queue.length; ++i) {
                if (__queue[i].type === "write" && __queue[i].key === allKeysIdentifier) {
                    __queue[i].value = request.value
                    __storeQueue()
                    return
                }
            }
        }
        var noIndex = request.type === "write" && !__entry(allKeysIdentifier)
                && request.key !== allKeysIdentifier
        if (__current || !__started || __handling || __offline || __waitsForLogin() || noIndex) {
            __queue = __queue.concat([request])
            __storeQueue()
            if (noIndex && !__current && !__handling && !__offline && __started
                    && !__waitsForLogin() && !__readOfIndexQueued())
                __send({type: "read", keys: [allKeysIdentifier]})
            return
        }
        __send(request)
    }

    // A store of the user sends nothing before the user has a session: it starts after the login.
    function __waitsForLogin() {
        return perUserStore && !!gameNetworkItem && !gameNetworkItem.authenticated
    }

    function __readOfIndexQueued() {
        for (var i = 0; i < __queue.length; ++i) {
            if (__queue[i].type === "read" && __queue[i].keys.indexOf(allKeysIdentifier) !== -1)
                return true
        }
        return false
    }

    function __send(request) {
        __current = request
        __storeQueue()
        inServerSync = false
        var api = gameNetworkItem ? gameNetworkItem.api : null
        if (!api) {
            console.error("ERROR: WebStorage: no game network: nothing is sent")
            __current = null
            __queue = [request].concat(__queue)
            __storeQueue()
            return
        }
        var message = request.type === "write" ? {key: request.key} : {keys: request.keys}
        if (!perUserStore) {
            message.action = request.type === "write" ? "set_data" : "get_data"
            message.ignoreToken = true
        }
        if (request.type === "write") {
            var entry = __entry(request.key)
            // The key index goes out as it is now.
            message.value = JSON.stringify(request.key === allKeysIdentifier && entry
                                           ? entry.data : request.value)
            if (entry && entry.metaData.updatedAt !== undefined)
                message.client_updated_at = entry.metaData.updatedAt
        }
        message.callback = function (sent, response) {
            webStorage.__answered(request, response)
        }
        if (request.type === "write")
            api.setValue(message)
        else
            api.getValue(message)
    }

    function __sendNext() {
        if (__current || __handling || __offline || !__started || __waitsForLogin())
            return
        if (__queue.length === 0) {
            inServerSync = true
            initiallyInServerSync = true
            return
        }
        __send(__takeFirst())
    }

    function __takeFirst() {
        var first = __queue[0]
        __queue = __queue.slice(1)
        return first
    }

    function __resume() {
        if (!__offline)
            return
        __offline = false
        retryTimer.stop()
        __sendNext()
    }

    // After a login the first waiting request goes out, then the key index is read; a device
    // that has never read the index reads it first, so that its writes go out knowing which
    // keys the service has.
    function __afterLogin() {
        retryTimer.interval = 1000
        retryTimer.stop()
        __offline = false
        if (!__entry(allKeysIdentifier)) {
            if (!__readOfIndexQueued())
                __queue = [{type: "read", keys: [allKeysIdentifier]}].concat(__queue)
            __sendNext()
            return
        }
        if (!__current && !__handling && __queue.length > 0 && __started)
            __send(__takeFirst())
        synchWithServer()
    }

    // The request did not reach the service, or reached it without a valid session, which the
    // game network renews (no connection, dropped from the transport's queue, kept for later,
    // session token unknown or expired, request counter used): it waits at the head of the queue.
    function __undelivered(response) {
        var data = response ? response.data : undefined
        return !!response && response.status !== "success" && !!data
                && [1, 3, 5, 12, 14, 15, 100, 101].indexOf(data.code) !== -1
    }

    function __answered(request, response) {
        if (request !== __current)
            return
        __current = null
        var data = response ? response.data : undefined
        if (__undelivered(response)) {
            __queue = [request].concat(__queue)
            __storeQueue()
            __offline = true
            if (!retryTimer.running)
                retryTimer.start()
            return
        }
        retryTimer.interval = 1000
        __handling = true
        try {
            if (!response || response.status !== "success")
                console.error("ERROR: WebStorage: Response status was error:", JSON.stringify(data))
            else if (request.type === "write")
                __writeAnswered(request, data)
            else
                __readAnswered(request, data)
        } catch (e) {
            console.error("ERROR: WebStorage: the answer could not be handled:", e)
        }
        __handling = false
        __storeQueue()
        __sendNext()
        if (typeof request.callback === "function")
            request.callback(data)
        else if (request.restored)
            console.warn("WARNING: WebStorage: a write restored after a restart was answered; its callback is gone")
    }

    // Write answers

    function __putIndex(prefixedKey, updatedAt) {
        if (prefixedKey === allKeysIdentifier)
            return
        var entry = __entry(allKeysIdentifier) || __newEntry({}, false, undefined)
        if (!JsonValues.isObject(entry.data))
            entry.data = {}
        var known = entry.data[prefixedKey]
        if (known && known.updatedAt === updatedAt)
            return
        entry.data[prefixedKey] = {updatedAt: updatedAt}
        entry.metaData.inServerSync = false
        __storeEntry(allKeysIdentifier, entry)
        setValue(allKeysIdentifier, entry.data)
    }

    function __removeLocally(prefixedKey, writeIndex) {
        localStorage.clearValue(prefixedKey)
        var entry = __entry(allKeysIdentifier)
        if (!entry || !JsonValues.isObject(entry.data) || !(prefixedKey in entry.data))
            return
        delete entry.data[prefixedKey]
        if (writeIndex) {
            entry.metaData.inServerSync = false
            __storeEntry(allKeysIdentifier, entry)
            setValue(allKeysIdentifier, entry.data)
        } else {
            __storeEntry(allKeysIdentifier, entry)
        }
    }

    function __writeAnswered(request, data) {
        if (!JsonValues.isObject(data)) {
            console.error("ERROR: WebStorage: the answer to a write is no map")
            return
        }
        var prefixedKey = request.key
        var serverValue = Logic.parseServerValue(data.value)
        var updatedAt = data.updated_at
        if (serverValue !== Logic.deletedMarker)
            __putIndex(prefixedKey, updatedAt)
        var entry = __entry(prefixedKey)
        var localValue = entry ? entry.data : undefined
        var inSync = Logic.sameJson(serverValue, localValue)
                || JSON.stringify(localValue) === data.value
        if (!inSync) {
            console.warn("WARNING: WebStorage: the service's value of", prefixedKey,
                         "differs from the local one")
            if (data.conflict === true)
                inSync = __resolveConflict(prefixedKey, entry, serverValue, data)
        }
        entry = __entry(prefixedKey)
        if (serverValue === Logic.deletedMarker) {
            if (entry && entry.data !== Logic.deletedMarker) {
                entry.metaData.inServerSync = inSync
                entry.metaData.updatedAt = updatedAt
                __storeEntry(prefixedKey, entry)
            } else {
                if (!entry || entry.metaData.deletedLocally)
                    __removeLocally(prefixedKey, true)
                clearValueFinished(data)
            }
            return
        }
        if (entry) {
            entry.metaData.inServerSync = inSync
            entry.metaData.updatedAt = updatedAt
            __storeEntry(prefixedKey, entry)
        }
        writeValueFinished({key: __unprefixed(prefixedKey),
                               value: entry ? entry.data : undefined})
    }

    // Resolves a write the service refused because it had a newer value; true when the local
    // entry now equals the service's value.
    function __resolveConflict(prefixedKey, entry, serverValue, data) {
        var localValue = entry ? entry.data : undefined
        var strategy = dataConflictStrategy
        var merged
        var inSync = false
        // The rewrite goes out against the service's time, so that it is taken.
        if (entry) {
            entry.metaData.updatedAt = data.updated_at
            __storeEntry(prefixedKey, entry)
        }
        if (prefixedKey === allKeysIdentifier) {
            var result = Logic.mergeIndexes(JsonValues.isObject(serverValue) ? serverValue : {},
                                            JsonValues.isObject(localValue) ? localValue : {})
            merged = result.index
            __storeEntry(prefixedKey, __newEntry(merged, false, data.updated_at))
            setValue(prefixedKey, merged)
            if (result.keysToRead.length > 0)
                getServerValue(result.keysToRead)
        } else if (serverValue === Logic.deletedMarker && localValue !== undefined) {
            merged = localValue
            setValue(prefixedKey, localValue)
        } else if (strategy === "serverDataMergesClientData") {
            merged = Logic.merge(JsonValues.copy(localValue), JsonValues.copy(serverValue))
            if (JSON.stringify(merged) === data.value || Logic.sameJson(merged, serverValue)) {
                __storeEntry(prefixedKey, __newEntry(merged, true, data.updated_at))
                inSync = true
            } else {
                setValue(prefixedKey, merged)
            }
        } else if (strategy === "clientDataMergesServerData") {
            merged = Logic.merge(JsonValues.copy(serverValue), JsonValues.copy(localValue))
            setValue(prefixedKey, merged)
        } else if (strategy === "serverDataOverwritesClientData") {
            merged = serverValue
            __storeEntry(prefixedKey, __newEntry(serverValue, true, data.updated_at))
            inSync = true
        } else if (strategy === "clientDataOverwritesServerData") {
            merged = localValue
            setValue(prefixedKey, localValue)
        } else if (strategy !== "userResolve") {
            console.error("ERROR: WebStorage: unknown dataConflictStrategy value:", strategy)
        }
        data.mergedData = merged
        writeConflict({key: __unprefixed(prefixedKey), value: merged, clientValue: localValue,
                          serverValue: serverValue, usedDataConflictStrategy: strategy})
        return inSync
    }

    // Read answers

    function __refuse(reason) {
        console.error("ERROR: WebStorage: the service's answer was refused, nothing changed:",
                      reason)
        if (!initiallyInServerSync) {
            initiallyInServerSyncOrError = true
            errorAndNotInitiallySynced()
        }
    }

    function __readAnswered(request, data) {
        var checked = Logic.checkReadAnswer(data, request.keys, allKeysIdentifier, __prefix)
        if (checked.error) {
            __refuse(checked.error)
            return
        }
        var values = checked.values
        if (request.keys.indexOf(allKeysIdentifier) !== -1 && checked.index === undefined
                && !__entry(allKeysIdentifier)) {
            // The service has no index yet: an empty one is in sync with it.
            __storeEntry(allKeysIdentifier, __newEntry({}, true, undefined))
        }
        if (checked.index !== undefined) {
            __indexRead(checked.index, values[allKeysIdentifier].updatedAt)
            delete values[allKeysIdentifier]
        }
        for (var key in values)
            __valueRead(key, values[key])
    }

    function __indexRead(serverIndex, updatedAt) {
        var localEntry = __entry(allKeysIdentifier)
        var oldIndex = localEntry && JsonValues.isObject(localEntry.data) ? localEntry.data : {}
        var index = serverIndex
        if (!localEntry || localEntry.metaData.updatedAt !== updatedAt) {
            if (localEntry && !localEntry.metaData.inServerSync) {
                // Entries of this device that have not reached the service's index yet stay.
                var merged = Logic.mergeIndexes(serverIndex, oldIndex)
                index = merged.index
                __storeEntry(allKeysIdentifier, __newEntry(index, false, updatedAt))
                setValue(allKeysIdentifier, index)
            } else {
                __storeEntry(allKeysIdentifier, __newEntry(serverIndex, true, updatedAt))
            }
        }
        var keys = Object.keys(serverIndex)
        var localEntries = localStorage.__getValues(keys)
        var toRead = []
        for (var i = 0; i < keys.length; ++i) {
            var entry = localEntries[i]
            var known = JsonValues.isObject(entry) && JsonValues.isObject(entry.metaData)
            if (!known || entry.metaData.updatedAt !== serverIndex[keys[i]].updatedAt)
                toRead.push(keys[i])
        }
        for (var key in oldIndex) {
            if (key in index)
                continue
            var local = __entry(key)
            if (!local)
                continue
            if (local.metaData.deletedLocally || local.metaData.inServerSync
                    || !syncLocalValueToServerIfExistsLocallyButNotOnServer)
                localStorage.clearValue(key)
            else
                setValue(key, local.data)
        }
        if (toRead.length > 0)
            getServerValue(toRead)
    }

    function __valueRead(prefixedKey, answer) {
        var serverValue = answer.value
        var entry = __entry(prefixedKey)
        if (serverValue === Logic.deletedMarker) {
            console.error("ERROR: WebStorage: the service holds a deleted value for", prefixedKey)
            if (entry && entry.metaData.inServerSync)
                __removeLocally(prefixedKey, false)
            readValueFinished({key: prefixedKey, value: undefined})
            return
        }
        var localValue = entry ? entry.data : undefined
        var inSync = entry ? entry.metaData.inServerSync : true
        var localTime = entry ? entry.metaData.updatedAt : undefined
        var equal = Logic.sameJson(localValue, serverValue)
        var value = localValue
        var changed = false
        var storeOnly = equal
        if (!equal && inSync) {
            // The device has not changed the value since it was last in sync: the service's
            // newer value is taken as it is. The conflict strategies decide between two
            // changes; an unchanged local copy is no change, and merging it back would undo
            // the other device's edits (a field removed there, or every edit under the
            // strategies that favour the device).
            changed = true
            value = serverValue
            storeOnly = true
        } else if (!equal) {
            console.warn("WARNING: WebStorage: a local write of", prefixedKey,
                         "is still pending; the service's value waits")
        }
        var time = localTime
        if (answer.updatedAt !== localTime) {
            var indexEntry = __entry(allKeysIdentifier)
            if (indexEntry && JsonValues.isObject(indexEntry.data)) {
                indexEntry.data[prefixedKey] = {updatedAt: answer.updatedAt}
                __storeEntry(allKeysIdentifier, indexEntry)
            }
            if (inSync)
                time = answer.updatedAt
            changed = true
        }
        if (changed)
            __storeEntry(prefixedKey, __newEntry(value, storeOnly && inSync, time))
        readValueFinished({key: prefixedKey, value: value})
    }
}
