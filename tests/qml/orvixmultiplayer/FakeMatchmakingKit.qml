import QtQuick 2.12

// An in-process stand-in for the matchmaking kit, with the kit's interface. Requests are
// answered at once; the test plays the other players (addActor, removeActor, remoteProperties,
// remoteEvent) and reads what the component sent (filters, createdRooms, sentEvents).
Item {
    id: kit

    property string serverAddress
    property string appKey
    property string appVersion
    property int socketTimeoutMs: 0
    property int connectionState: 0
    readonly property string stateName: ["Disconnected", "Connecting", "ConnectedToMaster",
        "JoinedLobby", "Joining", "Joined", "Leaving", "Error"][connectionState]
    property var roomInfo: null
    property var actors: []
    property int localActorNr: 0
    property var roomList: []
    property int peerCount: 0
    property int masterPeerCount: 0
    property int gameCount: 0

    // Test controls and records
    property bool failConnect: false
    // The room that joinRandomRoom (when `randomMatches`) and joinRoom enter:
    // {name, props, actors: [{nr, name, props, active}]}.
    property var roomToJoin: null
    property bool randomMatches: false
    property var filters: []
    property var createdRooms: []
    property var sentEvents: []
    property var localName
    property var localProps: ({})

    signal operationFinished(string kind, int errorCode, string errorMessage)
    signal actorJoined(var actor)
    signal actorLeft(var actor, bool suspended)
    signal actorPropertiesChanged(var actor, var changed)
    signal roomPropertiesChanged(var changed, int byActorNr)
    signal eventReceived(int code, var content, int actorNr)
    signal error(int code, string message)

    function setLocalActor(name, props) {
        localName = name
        localProps = props
    }
    // A server that does not answer: the connection stays under way.
    property bool holdConnect: false

    function connectToRegionMaster(region) {
        if (holdConnect) {
            connectionState = 1
            return
        }
        if (failConnect) {
            connectionState = 7
            operationFinished("connect", 101, "Connection failed")
            return
        }
        connectionState = 2
        operationFinished("connect", 0, "")
    }
    function joinLobby(name, type) {
        connectionState = 3
        operationFinished("joinLobby", 0, "")
    }
    function __copy(map) {
        var result = {}
        for (var key in map)
            result[key] = map[key]
        return result
    }
    function __enter(kind, room) {
        var list = room.actors.slice()
        var nr = 1
        for (var i = 0; i < list.length; ++i)
            nr = Math.max(nr, list[i].nr + 1)
        list.push({nr: nr, name: localName, props: localProps, active: true})
        actors = list
        localActorNr = nr
        roomInfo = {name: room.name, open: true, maxPlayers: 0, props: __copy(room.props), playerTtl: 10000}
        connectionState = 5
        operationFinished(kind, 0, "")
    }
    // Rooms are reached only through a connection, as with the server.
    function __refused(kind) {
        if (connectionState >= 2 && connectionState !== 7)
            return false
        operationFinished(kind, 9, "Not connected")
        return true
    }
    function joinRandomRoom(filter, lobbyName) {
        if (__refused("joinRandomRoom"))
            return
        filters = filters.concat([filter])
        if (randomMatches && roomToJoin)
            __enter("joinRandomRoom", roomToJoin)
        else
            operationFinished("joinRandomRoom", 4, "No match found")
    }
    function createRoom(name, options) {
        if (__refused("createRoom"))
            return
        createdRooms = createdRooms.concat([{name: name, options: options}])
        __enter("createRoom", {name: name || "fake-room", props: options.customProperties, actors: []})
    }
    function joinRoom(name) {
        if (__refused("joinRoom"))
            return
        if (roomToJoin && roomToJoin.name === name)
            __enter("joinRoom", roomToJoin)
        else
            operationFinished("joinRoom", 3, "No such room")
    }
    // The room as it was when the connection was lost, while it can be taken back.
    property var lostRoom: null
    property bool rejoinRefused: false

    function rejoinRoom() {
        if (!lostRoom || rejoinRefused) {
            connectionState = 7
            operationFinished("rejoinRoom", 101, "Connection lost: refused")
            return
        }
        roomInfo = lostRoom.roomInfo
        actors = lostRoom.actors
        lostRoom = null
        connectionState = 5
        operationFinished("rejoinRoom", 0, "")
    }
    // The connection goes away as the kit reports it: an error, then a room lost like a
    // failed leave.
    function loseConnection() {
        var wasInRoom = roomInfo !== null
        lostRoom = wasInRoom ? {roomInfo: roomInfo, actors: actors} : null
        roomInfo = null
        actors = []
        connectionState = 7
        error(101, "Connection lost: closed")
        if (wasInRoom)
            operationFinished("leave", 101, "Connection lost: closed")
    }
    function leaveRoom() {
        roomInfo = null
        actors = []
        connectionState = 2
        operationFinished("leave", 0, "")
    }
    function suspendRoom() {
        leaveRoom()
    }
    function raiseEvent(code, content) {
        sentEvents = sentEvents.concat([{code: code, content: content}])
    }
    function setRoomProperty(name, value) {
        var map = {}
        map[name] = value
        setRoomProperties(map)
    }
    function __merge(map) {
        var props = __copy(roomInfo.props)
        for (var key in map)
            props[key] = map[key]
        roomInfo = {name: roomInfo.name, open: roomInfo.open, maxPlayers: roomInfo.maxPlayers,
            props: props, playerTtl: roomInfo.playerTtl}
    }
    function setRoomProperties(map) {
        if (!roomInfo)
            return
        __merge(map)
        roomPropertiesChanged(map, localActorNr)
    }
    function setRoomOpen(open) {
        if (roomInfo)
            roomInfo = {name: roomInfo.name, open: open, maxPlayers: roomInfo.maxPlayers,
                props: roomInfo.props, playerTtl: roomInfo.playerTtl}
    }
    function disconnect() {
        roomInfo = null
        actors = []
        connectionState = 0
    }

    // The other players

    function actor(nr, userId, name, ranking) {
        return {nr: nr, name: name, props: {oxgn: userId, ranking: ranking === undefined ? 1000 : ranking},
            active: true}
    }
    function addActor(nr, userId, name, ranking) {
        var a = actor(nr, userId, name, ranking)
        actors = actors.concat([a])
        actorJoined(a)
        return a
    }
    function removeActor(nr, suspended) {
        var list = actors.slice()
        for (var i = 0; i < list.length; ++i) {
            if (list[i].nr === nr) {
                var a = list[i]
                if (suspended)
                    list[i] = {nr: a.nr, name: a.name, props: a.props, active: false}
                else
                    list.splice(i, 1)
                actors = list
                actorLeft(a, !!suspended)
                return
            }
        }
    }
    function remoteProperties(map, nr) {
        __merge(map)
        roomPropertiesChanged(map, nr)
    }
    function remoteEvent(code, content, nr) {
        eventReceived(code, content, nr)
    }
    function eventsWithCode(code) {
        return sentEvents.filter(function (e) { return e.code === code })
    }
}
