import QtQuick 2.12

// Stands in for the server's client manager: keeps switches and logs, and records the calls
// the window makes, in order, into `journal` (shared with a fake tracker).
QtObject {
    id: manager

    property var journal: []
    property var clients: []
    property int currentIndex: 0
    property bool autoStartClient: true
    property var pendingRequest: ({})
    property var switches: ({})
    property var logs: ({})

    signal logChanged(string udid)
    signal logCleared(string udid)

    function reset() {
        journal = []
        clients = []
        currentIndex = 0
        autoStartClient = true
        pendingRequest = {}
        switches = {}
        logs = {}
    }

    function record(call) {
        journal.push(call)
    }

    function value(key, udid) {
        var map = switches[key] || {}
        return map[udid] === undefined ? true : map[udid]
    }

    function setValue(key, udid, on) {
        var all = switches
        all[key] = all[key] || {}
        all[key][udid] = on
        switches = all
        // The real manager reports every switch change as a change of its clients.
        clients = clients.slice()
    }

    function setLog(udid, text) {
        var all = logs
        all[udid] = text
        logs = all
        logChanged(udid)
    }

    onAutoStartClientChanged: record("autoStartClient " + autoStartClient)

    function isOnTop(udid) { return value("onTop", udid) }
    function isSendLogsEnabled(udid) { return value("sendLogs", udid) }
    function isAutoClearEnabled(udid) { return value("autoClear", udid) }
    function isHotReloadEnabled(udid) { return value("hotReload", udid) }
    function toggleOnTop(udid) { record("toggleOnTop " + udid); setValue("onTop", udid, !isOnTop(udid)) }
    function toggleEnableSendLogs(udid) {
        record("toggleEnableSendLogs " + udid)
        setValue("sendLogs", udid, !isSendLogsEnabled(udid))
    }
    function toggleEnableAutoClear(udid) {
        record("toggleEnableAutoClear " + udid)
        setValue("autoClear", udid, !isAutoClearEnabled(udid))
    }
    function toggleEnableHotReload(udid) {
        record("toggleEnableHotReload " + udid)
        setValue("hotReload", udid, !isHotReloadEnabled(udid))
    }
    function clientLog(udid) { return logs[udid] || "" }
    function clearLog(udid) { record("clearLog " + udid); logCleared(udid); setLog(udid, "") }
    function changeActiveClient(index) { record("changeActiveClient " + index); currentIndex = index }
    function disconnectClient(udid) { record("disconnectClient " + udid) }
    function removeClient(udid) { record("removeClient " + udid) }
    function triggerFullReload(udid) { record("triggerFullReload " + udid) }
    function triggerClearCache(udid) { record("triggerClearCache " + udid) }
    function startLocalClient() { record("startLocalClient") }
    function stopLocalClient() { record("stopLocalClient") }
    function startWebClient(url) { record("startWebClient " + url) }
    function stopWebClient() { record("stopWebClient") }
    function acceptPendingRequest() { record("acceptPendingRequest"); pendingRequest = {} }
    function declinePendingRequest() { record("declinePendingRequest"); pendingRequest = {} }
}
