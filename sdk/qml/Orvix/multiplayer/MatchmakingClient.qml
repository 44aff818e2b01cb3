import QtQuick 2.12
import Orvix 2.0 as Native

// The matchmaking kit: the client of our matchmaking server, over the SDK's WebSocket item.
// Its interface (documented here) is all the multiplayer component uses, so tests can put an
// in-process stand-in with the same members in its place.
//
// Properties: serverAddress ("ws://host:port"; empty: nothing connects), appKey, appVersion,
// socketTimeoutMs; read: connectionState (a value of `states`), stateName, roomInfo (null or
// {name, open, maxPlayers, props, playerTtl}), actors ([{nr, name, props, active}]),
// localActorNr, roomList ([{name, open, playerCount, maxPlayers, props}]), peerCount,
// masterPeerCount, gameCount.
// Operations: setLocalActor(name, props), connectToRegionMaster(region), joinLobby(name, type),
// joinRandomRoom(filter, lobbyName), createRoom(name, options) with options {maxPlayers,
// lobbyName, customProperties, propsListedInLobby, playerTtl}, joinRoom(name), rejoinRoom(),
// leaveRoom(), suspendRoom(), raiseEvent(code, content), setRoomProperty(name, value),
// setRoomProperties(map), setRoomOpen(open), disconnect().
// Each request is answered once by operationFinished(kind, errorCode, errorMessage), kind one
// of "connect", "joinLobby", "joinRandomRoom", "createRoom", "joinRoom", "rejoinRoom", "leave";
// 0 is success. Room changes: actorJoined(actor), actorLeft(actor, suspended),
// actorPropertiesChanged(actor, changed), roomPropertiesChanged(changed, byActorNr) (also for
// the local client's own changes), eventReceived(code, content, actorNr); lobby: roomListChanged
// and statisticsChanged; error(code, message) for the server's and the socket's errors, among
// them a refused update (properties too large, or a change only the room's leader may make),
// after which roomInfo is the server's again.
Item {
    id: client

    property string serverAddress
    property string appKey
    property string appVersion: "1.0.0"
    property int socketTimeoutMs: 0

    readonly property var states: ({disconnected: 0, connecting: 1, connected: 2, joinedLobby: 3,
                                       joining: 4, joined: 5, leaving: 6, error: 7})
    readonly property var stateNames: ["Disconnected", "Connecting", "ConnectedToMaster",
        "JoinedLobby", "Joining", "Joined", "Leaving", "Error"]
    property int connectionState: 0
    readonly property string stateName: stateNames[connectionState]
    property var roomInfo: null
    property var actors: []
    property int localActorNr: 0
    property var roomList: []
    property int peerCount: 0
    property int masterPeerCount: 0
    property int gameCount: 0

    property string __name
    property var __props: ({})
    property string __region
    property var __pendingOpen: []
    // What a rejoin needs: the room, the place and the secret the server handed out.
    property var __rejoin: null
    // The request whose answer is awaited, reported as failed when the connection is lost.
    property string __waitingFor

    signal operationFinished(string kind, int errorCode, string errorMessage)
    signal actorJoined(var actor)
    signal actorLeft(var actor, bool suspended)
    signal actorPropertiesChanged(var actor, var changed)
    signal roomPropertiesChanged(var changed, int byActorNr)
    signal eventReceived(int code, var content, int actorNr)
    signal error(int code, string message)

    readonly property int errorNoAddress: 100
    readonly property int errorConnection: 101

    Native.WebSocket {
        id: socket
        active: false
        timeoutMs: client.socketTimeoutMs
        onStatusChanged: {
            if (status === Native.WebSocket.Open) {
                var queued = client.__pendingOpen
                client.__pendingOpen = []
                for (var i = 0; i < queued.length; ++i)
                    client.__send(queued[i])
            } else if (status === Native.WebSocket.Error || status === Native.WebSocket.Closed) {
                client.__socketGone(status === Native.WebSocket.Error ? errorString : "closed")
            }
        }
        onTextMessageReceived: client.__receive(message)
    }

    function setLocalActor(name, props) {
        __name = name
        __props = props || {}
        if (socket.status === Native.WebSocket.Open)
            __send({op: "setActor", name: __name, props: __props})
    }

    Timer {
        id: reopenTimer
        interval: 0
        // The old socket is closed first without reporting a loss.
        onTriggered: {
            socket.active = false
            client.connectionState = client.states.joining
            socket.active = true
        }
    }

    function connectToRegionMaster(region) {
        if (!serverAddress) {
            console.warn("WARNING: the matchmaking server's address is not set: nothing connects")
            error(errorNoAddress, "No matchmaking server address")
            operationFinished("connect", errorNoAddress, "No matchmaking server address")
            return
        }
        __region = region || ""
        // A connection still open is closed on purpose first: no loss is reported for it.
        reopenTimer.stop()
        connectionState = states.disconnected
        socket.active = false
        connectionState = states.connecting
        __waitingFor = "connect"
        __pendingOpen = [__hello()]
        socket.url = serverAddress
        socket.active = true
    }

    function __hello() {
        return {op: "hello", appKey: appKey, appVersion: appVersion, region: __region,
            name: __name, props: __props}
    }

    function joinLobby(name, type) {
        __waitingFor = "joinLobby"
        __send({op: "joinLobby", lobby: name, type: type})
    }
    function joinRandomRoom(filter, lobbyName) {
        connectionState = states.joining
        __waitingFor = "joinRandomRoom"
        __send({op: "joinRandom", filter: filter, lobby: lobbyName})
    }
    function createRoom(name, options) {
        var o = options || {}
        connectionState = states.joining
        __waitingFor = "createRoom"
        __send({op: "create", name: name || "", maxPlayers: o.maxPlayers || 0,
                   lobby: o.lobbyName || "", props: o.customProperties || {},
                   lobbyProps: o.propsListedInLobby || [], playerTtl: o.playerTtl || 0})
    }
    function joinRoom(name) {
        connectionState = states.joining
        __waitingFor = "joinRoom"
        __send({op: "join", name: name})
    }
    // Back into the room left by suspendRoom() or by a lost connection, in the same place.
    function rejoinRoom() {
        if (!__rejoin) {
            operationFinished("rejoinRoom", 3, "No room to rejoin")
            return
        }
        var request = {op: "rejoin", name: __rejoin.name, actorNr: __rejoin.actorNr,
            token: __rejoin.token}
        connectionState = states.joining
        __waitingFor = "rejoinRoom"
        if (socket.status === Native.WebSocket.Open) {
            __send(request)
        } else {
            __pendingOpen = [__hello(), request]
            // Not inside the handler of the socket that just went away: reopening it there
            // works on a socket the network layer is still taking down, and what it reports
            // after that is no loss of the new connection.
            connectionState = states.disconnected
            reopenTimer.start()
        }
    }
    function leaveRoom() {
        __rejoin = null
        connectionState = states.leaving
        __waitingFor = "leave"
        __send({op: "leave", suspend: false})
    }
    function suspendRoom() {
        connectionState = states.leaving
        __waitingFor = "leave"
        __send({op: "leave", suspend: true})
    }
    function raiseEvent(code, content) {
        __send({op: "event", code: code, data: content === undefined ? null : content})
    }
    function setRoomProperty(name, value) {
        var map = {}
        map[name] = value
        setRoomProperties(map)
    }
    function setRoomProperties(map) {
        if (!roomInfo)
            return
        var props = {}
        for (var key in roomInfo.props)
            props[key] = roomInfo.props[key]
        for (key in map)
            props[key] = map[key]
        __setRoom({name: roomInfo.name, open: roomInfo.open, maxPlayers: roomInfo.maxPlayers,
                      props: props, playerTtl: roomInfo.playerTtl})
        __send({op: "setRoomProps", props: map})
        roomPropertiesChanged(map, localActorNr)
    }
    function setRoomOpen(open) {
        if (!roomInfo)
            return
        __setRoom({name: roomInfo.name, open: open, maxPlayers: roomInfo.maxPlayers,
                      props: roomInfo.props, playerTtl: roomInfo.playerTtl})
        __send({op: "setOpen", open: open})
    }
    function disconnect() {
        reopenTimer.stop()
        __pendingOpen = []
        __rejoin = null
        __waitingFor = ""
        connectionState = states.disconnected
        socket.active = false
        __leftRoom()
    }

    function __setRoom(info) {
        roomInfo = info
    }

    function __leftRoom() {
        roomInfo = null
        actors = []
        localActorNr = 0
    }

    function __send(message) {
        if (socket.status !== Native.WebSocket.Open) {
            __pendingOpen.push(message)
            return
        }
        socket.sendTextMessage(JSON.stringify(message))
    }

    function __socketGone(reason) {
        if (connectionState === states.disconnected || connectionState === states.error)
            return
        var wasInRoom = roomInfo !== null
        var waiting = __waitingFor
        __waitingFor = ""
        // A room left by a lost connection can be rejoined: the server keeps the place.
        __leftRoom()
        connectionState = states.error
        error(errorConnection, "Connection lost: " + reason)
        if (waiting)
            operationFinished(waiting, errorConnection, "Connection lost: " + reason)
        else if (wasInRoom)
            operationFinished("leave", errorConnection, "Connection lost: " + reason)
    }

    function __finished(kind, code, message) {
        if (__waitingFor === kind)
            __waitingFor = ""
        operationFinished(kind, code, message)
    }

    function __actorIndex(nr) {
        for (var i = 0; i < actors.length; ++i) {
            if (actors[i].nr === nr)
                return i
        }
        return -1
    }

    function __receive(text) {
        var m
        try {
            m = JSON.parse(text)
        } catch (e) {
            console.warn("Matchmaking: unreadable message from the server")
            return
        }
        if (!m || typeof m.op !== "string")
            return
        var list, i, index
        switch (m.op) {
        case "welcome":
            connectionState = states.connected
            __stats(m)
            __finished("connect", 0, "")
            break
        case "result":
            if (m["for"] === "joinLobby" && m.code === 0)
                connectionState = states.joinedLobby
            else if (m["for"] === "leave" && m.code === 0) {
                __leftRoom()
                connectionState = states.connected
            } else if (m.code !== 0 && connectionState === states.joining)
                connectionState = states.connected
            if (m.code !== 0)
                error(m.code, m.message || "")
            __finished(m["for"], m.code, m.message || "")
            break
        case "joined":
            localActorNr = m.actorNr
            __rejoin = {name: m.room.name, actorNr: m.actorNr, token: m.token}
            actors = m.actors || []
            __setRoom(m.room)
            connectionState = states.joined
            __finished(m["for"], 0, "")
            break
        case "actorJoined":
            list = actors.slice()
            index = __actorIndex(m.actor.nr)
            if (index === -1)
                list.push(m.actor)
            else
                list[index] = m.actor
            actors = list
            actorJoined(m.actor)
            break
        case "actorLeft":
            index = __actorIndex(m.nr)
            if (index === -1)
                break
            list = actors.slice()
            var actor = list[index]
            if (m.suspended) {
                actor = {nr: actor.nr, name: actor.name, props: actor.props, active: false}
                list[index] = actor
            } else {
                list.splice(index, 1)
            }
            actors = list
            actorLeft(actor, !!m.suspended)
            break
        case "actorProps":
            index = __actorIndex(m.nr)
            if (index === -1)
                break
            list = actors.slice()
            var props = {}
            for (var key in list[index].props)
                props[key] = list[index].props[key]
            for (key in m.changed)
                props[key] = m.changed[key]
            list[index] = {nr: list[index].nr, name: list[index].name, props: props,
                active: list[index].active}
            actors = list
            actorPropertiesChanged(list[index], m.changed)
            break
        case "roomProps":
            if (!roomInfo)
                break
            var merged = {}
            for (key in roomInfo.props)
                merged[key] = roomInfo.props[key]
            for (key in m.changed)
                merged[key] = m.changed[key]
            __setRoom({name: roomInfo.name, open: roomInfo.open, maxPlayers: roomInfo.maxPlayers,
                          props: merged, playerTtl: roomInfo.playerTtl})
            roomPropertiesChanged(m.changed, m.by)
            break
        case "roomOpen":
            if (roomInfo)
                __setRoom({name: roomInfo.name, open: m.open, maxPlayers: roomInfo.maxPlayers,
                              props: roomInfo.props, playerTtl: roomInfo.playerTtl})
            break
        case "event":
            eventReceived(m.code, m.data, m.from)
            break
        case "roomList":
            roomList = m.rooms || []
            __stats(m)
            break
        case "stats":
            __stats(m)
            break
        case "error":
            // A refused room update: the room stays as the server has it.
            if (m.room && roomInfo && m.room.name === roomInfo.name)
                __setRoom(m.room)
            error(m.code, m.message || "")
            if (m["for"] === "hello") {
                __pendingOpen = []
                __waitingFor = ""
                connectionState = states.error
                socket.active = false
                operationFinished("connect", m.code, m.message || "")
            }
            break
        }
    }

    function __stats(m) {
        if (m.peers !== undefined)
            peerCount = m.peers
        if (m.masterPeers !== undefined)
            masterPeerCount = m.masterPeers
        if (m.games !== undefined)
            gameCount = m.games
    }
}
