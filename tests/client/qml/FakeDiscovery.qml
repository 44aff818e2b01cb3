import QtQuick 2.12

// Stands in for discovery: records the requests and answers when told to.
QtObject {
    property url serverUrl
    property var calls: []

    signal serverConnectionResponse(url serverUrl)

    function record(name, args) {
        calls = calls.concat([{ "name": name, "args": args }])
    }
    function broadcastDatagram(name, versionCode) { record("broadcast", [name, versionCode]) }
    function unicastDatagram(ip, name, versionCode) { record("unicast", [ip, name, versionCode]) }
    function unicastLocalDatagram(versionCode) { record("local", [versionCode]) }
    function answer(url) {
        serverUrl = url
        serverConnectionResponse(serverUrl)
    }
}
