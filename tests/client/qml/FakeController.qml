import QtQuick 2.12

// Stands in for the controller: records the calls the start screen makes.
QtObject {
    property bool isDevApp: false
    property bool isLiveClientModule: false
    property string clientName: ""
    property var currentDemoExample: undefined
    property var devAppInput: undefined
    property string cacheDirectory: "/tmp/zento-cache"
    property string connectionNote: ""
    property bool relayConfigured: false
    property var calls: []

    signal webReceiverConnected
    signal webReceiverConnectionRefused(string reason)
    signal receivedMatchId(string matchId)
    signal pendingProject(string projectName, string projectMainFile)
    signal projectClosed
    signal currentDemoExampleChanges(var currentDemoExample)

    onCurrentDemoExampleChanged: currentDemoExampleChanges(currentDemoExample)

    function record(name, args) {
        calls = calls.concat([{ "name": name, "args": args }])
    }
    function callsOf(name) {
        return calls.filter(function (call) { return call.name === name })
    }
    function isCloudRelayConfigured() { return relayConfigured }
    function connectToLocalServer(url, userId, deviceId) {
        record("connectToLocalServer", [String(url), userId, deviceId])
    }
    function connectToWebServer(userId, deviceId) {
        record("connectToWebServer", [userId, deviceId])
    }
    function loadProject(name, mainFile, path, keep) {
        record("loadProject", [name, mainFile, path, keep])
    }
    function clearProject(name) { record("clearProject", [name]) }
    function clearProjects() { record("clearProjects", []) }
}
