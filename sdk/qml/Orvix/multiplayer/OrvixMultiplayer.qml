import QtQuick 2.12
import "../gamenetwork"
import "MatchmakingFilter.js" as Filter
import "RoomKeys.js" as Keys
import "MultiplayerSlots.js" as Slots
import "MultiplayerTurns.js" as Turns

// Multiplayer games on top of the game network: fills `playerCount` player slots with the
// local user, invited friends and players found by matchmaking, in rooms of the matchmaking
// server (`matchmakingServerAddress`, a setting, empty by default: nothing connects), elects a
// leader, relays game messages and drives turns. The matchmaking kit (`matchmakingKit`) can be
// replaced by any object with the same interface (see MatchmakingClient.qml).
QtObject {
    id: multiplayer

    // Settings
    property int playerCount: 2
    property var invitees: []
    property string appName
    property string appKey
    property string appVersion: "1.0.0"
    property string region: "eu"
    property string matchmakingServerAddress
    property int latencySimulationTime: 0
    property int socketTimeoutMs: 0
    property string room
    property bool startGameWhenReady: false
    property bool enableLateJoin: false
    property string inviteMessage: "Let's Play a Game!"
    property int maxJoinTries: 5
    property int fewRoomsThreshold: 5
    property int joinRankingIncrease: 100
    property bool useRankingBasedMatchmaking: true
    property var customFilterProperties: ({})
    property string filterSqlQuery
    property bool filterByValues: false
    property var rankingStrategy: SimpleRanking {}
    property var pushItem: null
    property string pushKey
    // The push service's sender project number (a setting of the project).
    property string pushSenderProjectNumber
    property string brand
    property bool handleNotificationInternal: true
    property var notificationBar: null
    property bool displayNotificationInActiveUser: false
    property var gameNetworkItem: typeof gameNetwork !== "undefined" ? gameNetwork : null
    property var multiplayerView: null
    readonly property var matchmakingView: multiplayerView ? multiplayerView.matchMakingView : null
    readonly property var invitesView: multiplayerView ? multiplayerView.invitesView : null
    readonly property var friendSelectorView: multiplayerView ? multiplayerView.friendsSelectorView : null
    readonly property var friendsView: multiplayerView ? multiplayerView.friendsView : null
    readonly property var inboxView: multiplayerView ? multiplayerView.inboxView : null
    readonly property var chatView: multiplayerView ? multiplayerView.chatView : null

    // The codes of the component's own game messages. They are settings: a project whose own
    // message codes clash with them gives them other values (the same on every player).
    property int turnMessageResponseId: 127
    property int nextTurnMessageId: 128
    property int previousTurnMessageId: 129
    property int restartGameMessageId: 130
    property int endGameMessageId: 131
    property int playerEnabledChangedMessageId: 132
    property int playerInvitedMessageId: 133
    property int playerUninvitedMessageId: 134

    property var matchmakingKit: MatchmakingClient {
        serverAddress: multiplayer.matchmakingServerAddress
        appKey: multiplayer.appKey
        appVersion: multiplayer.appVersion
        socketTimeoutMs: multiplayer.socketTimeoutMs
    }

    // Read-only state
    readonly property alias state: d.state
    readonly property var stateEnum: MultiplayerState {}
    readonly property alias players: d.players
    readonly property alias enabledPlayerCount: d.enabledPlayerCount
    readonly property alias initialized: d.initialized
    readonly property alias singlePlayer: d.singlePlayer
    readonly property bool myTurn: !!d.activePlayer && d.activePlayer === localPlayer
    readonly property alias amLeader: d.amLeader
    readonly property alias activePlayer: d.activePlayer
    readonly property var localPlayer: d.players.length > 0 ? d.players[0] : null
    readonly property alias leaderPlayer: d.leaderPlayer
    readonly property alias connectedPlayers: d.connectedPlayers
    readonly property alias availablePlayerSlots: d.availablePlayerSlots
    readonly property alias gameOpenForLateJoin: d.gameOpenForLateJoin
    readonly property alias gameInProgress: d.gameInProgress
    readonly property int playerCountOnServer: matchmakingKit ? matchmakingKit.peerCount : 0
    readonly property int playerCountOnMasterServer: matchmakingKit ? matchmakingKit.masterPeerCount : 0
    readonly property int gameCountOnServer: matchmakingKit ? matchmakingKit.gameCount : 0
    readonly property alias rooms: d.rooms
    readonly property int stateInternal: matchmakingKit ? matchmakingKit.connectionState : 0
    readonly property string stateInternalName: matchmakingKit ? matchmakingKit.stateName : ""

    signal error(var errorCode, var errorMessage)
    signal playerJoined(var player)
    signal playerLeft(var player)
    signal gameStarted(bool gameRestarted)
    signal gameEnded()
    signal playersReady()
    signal gamePropertiesChanged(var changedGameProperties, bool byClient)
    signal initFinished(bool invited)
    signal initFailed(string reason)
    signal messageReceived(var player, int code, var message)
    signal gameLeft(string room, bool kicked)
    signal turnStarted(var playerId)
    signal myTurnStarted()
    signal playerChanged(var player)
    signal invitesSent()
    signal notificationReceived(var message, var additionalData, bool isActive)

    property QtObject __d: QtObject {
        id: d
        property string state: multiplayer.stateEnum.uninitialized
        property var players: []
        property int enabledPlayerCount: multiplayer.playerCount
        property bool initialized: false
        property bool singlePlayer: false
        property bool amLeader: false
        property var activePlayer: null
        property var leaderPlayer: null
        property var connectedPlayers: []
        property int availablePlayerSlots: 0
        property bool gameOpenForLateJoin: false
        property bool gameInProgress: false
        property var rooms: []
        // The leader as this client accepted it ("leader" written by the leader only).
        property int leaderId: 0
        property bool stopped: false
        property var fallbackUser: null
        property bool suspended: false
    }

    // A program sent to the background suspends its place in the room (the server keeps it
    // for a while) and takes it back when it is active again.
    property Connections __applicationConnections: Connections {
        target: Qt.application
        function onStateChanged() { multiplayer.__applicationStateChanged() }
    }

    // Push tags follow the user.
    property MultiplayerPushTags __pushTags: MultiplayerPushTags {
        pushItem: multiplayer.pushItem
        gameNetworkItem: multiplayer.gameNetworkItem
        brand: multiplayer.brand
    }
    property MultiplayerNotifications __notifications: MultiplayerNotifications {
        owner: multiplayer
    }
    onPushItemChanged: __notifications.takePushItem()
    onPushKeyChanged: __notifications.createPushItem()

    property Component __userComponent: Component {
        MultiplayerUser {}
    }

    property MultiplayerLoginWait __loginWait: MultiplayerLoginWait {
        network: multiplayer.gameNetworkItem
        requests: multiplayer.__requests
        starting: d.state === multiplayer.stateEnum.init
        onFailed: {
            multiplayer.__setState(multiplayer.stateEnum.failed)
            multiplayer.initFailed(offline ? "The game network is offline, please try again"
                                           : "Failed to log in to the game network, please try again")
        }
    }

    property MultiplayerRequests __requests: MultiplayerRequests {
        view: multiplayer.multiplayerView
    }

    property MultiplayerLatencyQueue __latencyQueue: MultiplayerLatencyQueue {
        kit: multiplayer.matchmakingKit
        delay: multiplayer.latencySimulationTime
    }

    property Connections __kitConnections: Connections {
        target: multiplayer.matchmakingKit
        ignoreUnknownSignals: true
        function onOperationFinished(kind, errorCode, errorMessage) {
            multiplayer.__operationFinished(kind, errorCode, errorMessage)
        }
        function onActorJoined(actor) { multiplayer.__actorJoined(actor) }
        function onActorLeft(actor, suspended) { multiplayer.__actorLeft(actor, suspended) }
        function onRoomPropertiesChanged(changed, byActorNr) {
            multiplayer.__roomPropertiesChanged(changed, byActorNr)
        }
        function onEventReceived(code, content, actorNr) {
            multiplayer.__eventReceived(code, content, actorNr)
        }
        function onRoomListChanged() {
            if (!multiplayer.__inState([multiplayer.stateEnum.uninitialized, multiplayer.stateEnum.failed]))
                d.rooms = multiplayer.matchmakingKit.roomList
        }
        function onError(code, message) { multiplayer.error(code, message) }
        function onConnectionStateChanged() { multiplayer.__kitStateChanged() }
    }

    onPlayerCountChanged: {
        if (!d.initialized)
            d.enabledPlayerCount = playerCount
        initialisePlayers()
    }
    onGameNetworkItemChanged: initialisePlayers()
    Component.onCompleted: {
        initialisePlayers()
        __notifications.createPushItem()
    }

    // Users and slots

    function __localUser() {
        if (gameNetworkItem && gameNetworkItem.user)
            return gameNetworkItem.user
        if (!d.fallbackUser)
            d.fallbackUser = __userComponent.createObject(multiplayer)
        return d.fallbackUser
    }

    function __myId() {
        return __localUser().userId
    }

    function __localRanking() {
        var user = __localUser()
        if (user.ranking >= 0)
            return user.ranking
        return rankingStrategy && rankingStrategy.getRanking ? rankingStrategy.getRanking() : 0
    }

    function __newAutoSlot(index) {
        var slot = __userComponent.createObject(multiplayer)
        Slots.makeAuto(slot, -index - 1)
        return slot
    }

    function __fetchDetails(slot) {
        if (slot.userId > 0 && gameNetworkItem && typeof gameNetworkItem.fetchUserDetails === "function")
            gameNetworkItem.fetchUserDetails(slot)
    }

    function initialisePlayers() {
        var old = d.players
        var list = []
        var local = __localUser()
        local.invited = false
        list.push(local)
        var fresh = []
        for (var j = 1; j < playerCount; ++j) {
            var slot = old[j]
            if (slot && slot !== local && (slot.connected || !slot.enabled || slot.invited)) {
                list.push(slot)
            } else {
                slot = __newAutoSlot(j)
                list.push(slot)
                fresh.push(slot)
            }
        }
        // Invitees not yet in a slot take new auto slots, the last invitee first.
        var waiting = []
        for (var i = 0; i < invitees.length; ++i) {
            if (!Slots.slotOf(list, invitees[i].userId))
                waiting.push(invitees[i])
        }
        for (i = 0; i < fresh.length && waiting.length > 0; ++i) {
            var user = waiting.pop()
            var autoId = fresh[i].userId
            Slots.makeInvited(fresh[i], user)
            __fetchDetails(fresh[i])
            if (d.initialized && d.amLeader)
                sendMessage(playerInvitedMessageId, {oldUserId: autoId, userId: user.userId,
                                                     name: fresh[i].nickName})
        }
        d.players = list
        __updateFlags()
    }

    function getPlayerForUserId(userId) {
        return Slots.slotOf(d.players, userId)
    }

    // Requests

    function __operationFinished(kind, errorCode, errorMessage) {
        if (__requests.finish(kind, errorCode, errorMessage))
            return
        // A room lost with the connection: the server keeps the place for a while.
        if (kind === "leave" && errorCode !== 0 && __inState([stateEnum.room, stateEnum.game]))
            __rejoinAfterLoss()
    }

    // States

    function isInState(value) {
        return d.state === value
    }

    // Whether the state is one of `states`.
    function __inState(states) {
        return states.indexOf(d.state) !== -1
    }

    function __setState(value) {
        if (value === stateEnum.uninitialized || value === stateEnum.failed)
            room = ""
        d.state = value
    }

    function _init() {
        if (d.state !== stateEnum.uninitialized)
            return
        d.stopped = false
        __setState(stateEnum.init)
    }

    function _joinLobby(then) {
        // After a failure a new attempt starts afresh instead of finding nothing to do.
        if (d.state === stateEnum.failed) {
            matchmakingKit.disconnect()
            __setState(stateEnum.uninitialized)
        }
        if (d.state === stateEnum.uninitialized)
            _init()
        if (d.state !== stateEnum.init) {
            then()
            return
        }
        // Players meet by their game network ids: until the login has given one, matchmaking
        // waits for it (a second request replaces the waiting one).
        if (gameNetworkItem && __myId() <= 0) {
            __loginWait.start(function () { multiplayer.__connectToLobby(then) })
            return
        }
        __connectToLobby(then)
    }

    function __connectToLobby(then) {
        var user = __localUser()
        matchmakingKit.setLocalActor(user.name, {oxgn: user.userId, ranking: __localRanking()})
        __requests.expect("connect", function (code) {
            if (code !== 0) {
                multiplayer.__lobbyFailed()
                return
            }
            multiplayer.__requests.expect("joinLobby", function (lobbyCode) {
                if (lobbyCode !== 0) {
                    multiplayer.__lobbyFailed()
                    return
                }
                multiplayer.__setState(multiplayer.stateEnum.lobby)
                d.rooms = multiplayer.matchmakingKit.roomList
                then()
            })
            multiplayer.matchmakingKit.joinLobby(Keys.lobbyName, Keys.lobbyType)
        })
        matchmakingKit.connectToRegionMaster(region)
    }

    function __lobbyFailed() {
        __setState(stateEnum.failed)
        initFailed("Failed to join lobby, please try again later")
    }

    function __matchFailed() {
        __setState(stateEnum.failed)
        initFailed("Failed to make match, please try again later")
    }

    function joinLobby() {
        _joinLobby(function () {})
    }

    // Matchmaking

    function __variance(tryNumber) {
        if (tryNumber > maxJoinTries)
            return -1
        if (matchmakingKit.roomList.length < fewRoomsThreshold)
            return joinRankingIncrease * 5 * tryNumber
        return joinRankingIncrease * tryNumber
    }

    // The project's extra filter: its own text, or equalities built from the filter values.
    function __extraFilter(errors) {
        if (!filterByValues)
            return filterSqlQuery
        return Filter.equalities(customFilterProperties, errors)
    }

    function __filterFor(variance, errors) {
        var extra = __extraFilter(errors)
        if (extra === null)
            return null
        return Filter.randomRoomFilter(extra, useRankingBasedMatchmaking ? __localRanking() : null, variance)
    }

    function joinOrCreateGame() {
        _joinLobby(function () { multiplayer.__tryJoin(0) })
    }

    function __tryJoin(tryNumber) {
        var variance = __variance(tryNumber)
        if (variance === -1) {
            __createRoom("", true)
            return
        }
        var errors = []
        var filter = __filterFor(variance, errors)
        if (filter === null) {
            console.warn("ZentoMultiplayer: " + errors.join("; "))
            __matchFailed()
            return
        }
        __requests.expect("joinRandomRoom", function (code) {
            if (code === 0)
                multiplayer.__roomEntered("joinRandomRoom")
            else
                multiplayer.__tryJoin(tryNumber + 1)
        })
        matchmakingKit.joinRandomRoom(filter, Keys.lobbyName)
    }

    // A room for random players (`anonymous`) or a named one for invited friends.
    function __createRoom(name, anonymous) {
        var errors = []
        var custom = Filter.roomProperties(customFilterProperties, errors)
        if (custom === null) {
            console.warn("ZentoMultiplayer: " + errors.join("; "))
            __matchFailed()
            return
        }
        var props = {}
        var open = anonymous
        if (!anonymous)
            open = playerCount - Slots.invitedUsers(d.players).length - 1 > 0
        props[Keys.anonymousPlayers] = open
        props[Keys.ranking] = anonymous ? __localRanking() : 0
        props[Keys.hasFreeSlots] = open ? 1 : 0
        for (var key in custom.props)
            props[key] = custom.props[key]
        __requests.expect("createRoom", function (code) {
            if (code === 0)
                multiplayer.__roomEntered("createRoom")
            else
                multiplayer.__matchFailed()
        })
        matchmakingKit.createRoom(name, {maxPlayers: playerCount, lobbyName: Keys.lobbyName,
                                      customProperties: props, playerTtl: 10000,
                                      propsListedInLobby: Keys.listed.concat(custom.names)})
    }

    function createGame(sendInvitesToPlayers) {
        var withInvites = sendInvitesToPlayers !== false && Slots.invitedUsers(d.players).length > 0
        _joinLobby(function () {
            if (withInvites)
                multiplayer.__createRoom(multiplayer.room, false)
            else
                multiplayer.__createRoom("", true)
        })
    }

    function joinGame() {
        _joinLobby(function () {
            multiplayer.__requests.expect("joinRoom", function (code) {
                if (code === 0)
                    multiplayer.__roomEntered("joinRoom")
                else
                    multiplayer.__matchFailed()
            })
            multiplayer.matchmakingKit.joinRoom(multiplayer.room)
        })
    }

    function __applicationStateChanged() {
        var state = Qt.application.state
        if (state === Qt.ApplicationSuspended && !d.suspended && !d.singlePlayer
                && __inState([stateEnum.room, stateEnum.game]) && matchmakingKit.roomInfo) {
            d.suspended = true
            __requests.expect("leave", null)
            matchmakingKit.suspendRoom()
        } else if (state === Qt.ApplicationActive && d.suspended) {
            d.suspended = false
            if (__inState([stateEnum.room, stateEnum.game]))
                __rejoinAfterLoss()
        }
    }

    function __rejoinAfterLoss() {
        var name = room
        __requests.expect("rejoinRoom", function (code, message) {
            if (code === 0) {
                multiplayer.__updateActive()
                return
            }
            console.log("ZentoMultiplayer: the room", name, "could not be rejoined:", message)
            multiplayer.__roomLost(name)
        })
        matchmakingKit.rejoinRoom()
    }

    // The room is gone with the connection and could not be taken back: the game is left as
    // by leaveGame(), without a request to the server.
    function __roomLost(name) {
        d.stopped = true
        matchmakingKit.disconnect()
        __resetAfterLeave()
        gameLeft(name, false)
    }

    // A connection lost in the lobby, with no request waiting for an answer.
    function __kitStateChanged() {
        if (matchmakingKit.connectionState === 7 && d.state === stateEnum.lobby
                && !__requests.anyPending())
            __lobbyFailed()
    }

    // Entering a room

    function __roomProps() {
        return matchmakingKit.roomInfo && matchmakingKit.roomInfo.props ? matchmakingKit.roomInfo.props : {}
    }

    function __nameOf(actor, userId) {
        return actor && actor.name && actor.name !== __localUser().defaultUserName.arg(userId)
                ? String(actor.name) : ""
    }

    // Matches the slots with the room; false when the room is inconsistent.
    function initLocalPlayerObjects() {
        var props = __roomProps()
        var list = Array.isArray(props.allPlayerIdsIncludingAutoOnServer) ? props.allPlayerIdsIncludingAutoOnServer : []
        var enabled = Array.isArray(props.playersEnabledOnServer) ? props.playersEnabledOnServer : []
        var invited = Array.isArray(props.invited) ? props.invited : []
        var myId = __myId()
        var mismatch = Slots.roomMismatch(matchmakingKit.actors, list, invited, myId)
        if (mismatch) {
            console.log(mismatch)
            return false
        }
        if (list.length === 0)
            return true
        var place = Slots.localPlace(list, enabled, myId)
        if (place === -1)
            return false
        if (list[place] !== myId)
            __localUser().serverAutoId = list[place]
        var slots = [__localUser()]
        for (var k = 1; k < playerCount; ++k) {
            var index = (place + k) % list.length
            var slot = d.players[k] && d.players[k] !== slots[0] ? d.players[k] : __userComponent.createObject(multiplayer)
            var userId = list[index]
            if (userId < 0) {
                Slots.makeAuto(slot, userId)
            } else {
                var actor = Slots.actorByUserId(matchmakingKit.actors, userId)
                var invitedUser = invited.filter(function (u) { return u.userId === userId })[0]
                slot.userId = userId
                slot.autoUserId = -k - 1
                slot.nickName = actor ? __nameOf(actor, userId) : (invitedUser ? String(invitedUser.name) : "")
                slot.invited = false
                slot.ranking = Slots.actorRanking(actor, -1)
                __fetchDetails(slot)
            }
            slot.enabled = enabled[index] !== false
            slot.oldUserId = 0
            slots.push(slot)
        }
        d.players = slots
        d.enabledPlayerCount = Slots.countEnabled(slots)
        return true
    }

    function __roomEntered(kind) {
        if (!initLocalPlayerObjects()) {
            __leave(true)
            return
        }
        var props = __roomProps()
        room = matchmakingKit.roomInfo ? matchmakingKit.roomInfo.name : ""
        if (kind !== "createRoom") {
            var invited = Array.isArray(props.invited) ? props.invited : []
            for (var i = 0; i < invited.length; ++i) {
                var slot = getPlayerForUserId(invited[i].userId)
                if (!slot) {
                    console.log("ERROR: invited user is not found in the player array")
                    continue
                }
                if (!Slots.actorByUserId(matchmakingKit.actors, invited[i].userId))
                    Slots.makeInvited(slot, invited[i])
            }
            invitees = invited
        }
        d.leaderId = typeof props.leader === "number" ? props.leader : 0
        d.initialized = true
        __updateActive()
        var invitations = Slots.invitedUsers(d.players)
        if (kind === "createRoom" && invitations.length > 0 && d.amLeader) {
            setCustomGameProperty("invited", invitations)
            sendInvites(invitations)
        }
        if (props.gameStarted === true) {
            __setState(stateEnum.game)
            d.gameInProgress = true
            gameStarted(false)
        } else {
            __setState(stateEnum.room)
        }
        initFinished(kind === "joinRoom")
    }

    // The room's players

    function __updateActive() {
        var actors = matchmakingKit.actors
        var active = []
        for (var i = 0; i < actors.length; ++i) {
            if (actors[i].active !== false)
                active.push(Slots.actorUserId(actors[i]))
        }
        for (var j = 0; j < d.players.length; ++j) {
            var slot = d.players[j]
            var connected = j === 0 ? d.initialized : active.indexOf(slot.userId) !== -1
            slot.connected = connected
        }
        d.connectedPlayers = active
        __electLeader()
        __recount()
    }

    function __electLeader() {
        if (d.singlePlayer) {
            d.leaderId = __myId()
        } else {
            var leader = Turns.currentLeader(d.connectedPlayers, d.leaderId)
            var props = __roomProps()
            if (leader !== d.leaderId) {
                d.leaderId = leader
            }
            if (leader === __myId() && leader !== 0 && props.leader !== leader)
                matchmakingKit.setRoomProperty("leader", leader)
        }
        __updateFlags()
    }

    function __updateFlags() {
        var leaderSlot = null
        for (var j = 0; j < d.players.length; ++j) {
            var isLeader = d.leaderId !== 0 && d.players[j].userId === d.leaderId
            d.players[j].leader = isLeader
            if (isLeader)
                leaderSlot = d.players[j]
        }
        d.leaderPlayer = leaderSlot
        d.amLeader = d.initialized && d.leaderId !== 0 && d.leaderId === __myId()
    }

    function __actorJoined(actor) {
        if (!d.initialized)
            return
        var id = Slots.actorUserId(actor)
        var slot = getPlayerForUserId(id)
        if (!slot)
            slot = Slots.slotForNewcomer(d.players)
        if (!slot || slot === d.players[0]) {
            console.log("ZentoMultiplayer: no free slot for the player with ID", id)
            return
        }
        if (slot.userId < 0)
            slot.autoUserId = slot.userId
        slot.userId = id
        slot.nickName = __nameOf(actor, id)
        slot.ranking = Slots.actorRanking(actor, -1)
        slot.invited = false
        __fetchDetails(slot)
        __updateActive()
        playerJoined(slot)
        if (d.amLeader) {
            var enabledConnected = 0
            for (var j = 0; j < d.players.length; ++j) {
                if (d.players[j].connected && d.players[j].enabled)
                    ++enabledConnected
            }
            if (enabledConnected === d.enabledPlayerCount) {
                playersReady()
                if (startGameWhenReady && !d.gameInProgress)
                    forceStartGame(false)
            }
        }
    }

    function __actorLeft(actor, suspended) {
        if (!d.initialized)
            return
        var id = Slots.actorUserId(actor)
        var slot = getPlayerForUserId(id)
        if (!suspended && slot && slot !== d.players[0]) {
            var autoId = Slots.freeAutoId(d.players, d.enabledPlayerCount)
            Slots.makeAuto(slot, autoId)
            slot.oldUserId = id
            var remaining = invitees.filter(function (u) { return u.userId !== id })
            if (remaining.length !== invitees.length)
                invitees = remaining
            if (d.amLeader) {
                var invited = getCustomGamePropertyOrElse("invited", [])
                if (Array.isArray(invited) && invited.some(function (u) { return u.userId === id }))
                    setCustomGameProperty("invited", invited.filter(function (u) { return u.userId !== id }))
            }
            __updateActive()
            playerChanged(slot)
            playerLeft(slot)
            return
        }
        __updateActive()
    }

    // Free slots, and what the leader keeps in the room's properties.
    function __recount() {
        var held = Slots.occupancy(d.players)
        d.availablePlayerSlots = d.enabledPlayerCount - held.connected - held.invited - 1
        if (!d.initialized || !d.amLeader || d.singlePlayer)
            return
        var props = {}
        props[Keys.hasFreeSlots] = d.availablePlayerSlots > 0 ? 1 : 0
        if (d.availablePlayerSlots <= 0 && held.missingInvited === 0)
            setGameOpenForLateJoin(false)
        else if (enableLateJoin || !d.gameInProgress)
            setGameOpenForLateJoin(true)
        var sum = 0
        var ids = []
        var flags = []
        for (var j = 0; j < d.players.length; ++j) {
            var s = d.players[j]
            if (s.connected)
                sum += j === 0 ? __localRanking()
                               : Slots.actorRanking(Slots.actorByUserId(matchmakingKit.actors, s.userId), 0)
            ids.push(s.userId)
            flags.push(s.enabled)
        }
        props[Keys.ranking] = d.connectedPlayers.length > 0 ? sum / d.connectedPlayers.length : 0
        props.allPlayerIdsIncludingAutoOnServer = ids
        props.playersEnabledOnServer = flags
        matchmakingKit.setRoomProperties(props)
    }

    // Room properties and events

    function __roomPropertiesChanged(changed, byActorNr) {
        if (!d.initialized)
            return
        var byClient = byActorNr === matchmakingKit.localActorNr
        if (changed.leader !== undefined && !byClient) {
            var actors = matchmakingKit.actors
            var sender = Slots.actorUserId(Slots.actorByNr(actors, byActorNr))
            var leader = Turns.currentLeader(d.connectedPlayers, d.leaderId)
            var current = Slots.actorByUserId(actors, leader)
            if (byActorNr !== 0 && (sender !== leader || !current || current.nr !== byActorNr)) {
                console.warn("ZentoMultiplayer: the leader can only be changed by the leader; ignored a change by player", sender)
                if (d.amLeader)
                    matchmakingKit.setRoomProperty("leader", __myId())
                delete changed.leader
            } else {
                d.leaderId = changed.leader
                __electLeader()
            }
        }
        if (changed.gameStarted === true && !d.gameInProgress) {
            __setState(stateEnum.game)
            d.gameInProgress = true
            gameStarted(false)
            if (d.amLeader) {
                triggerNextTurn(__myId())
                if (!d.gameOpenForLateJoin && gameNetworkItem && gameNetworkItem.api)
                    gameNetworkItem.api.sendGameFinished(room, __requests.gameNetworkRequest())
            }
        }
        if (changed.playersReady === true)
            playersReady()
        gamePropertiesChanged(changed, byClient)
    }

    function __leaderOnly(code) {
        return code === turnMessageResponseId || code === playerEnabledChangedMessageId
                || code === playerInvitedMessageId || code === playerUninvitedMessageId
    }

    function __eventReceived(code, content, actorNr) {
        if (!d.initialized)
            return
        var actor = Slots.actorByNr(matchmakingKit.actors, actorNr)
        var senderId = Slots.actorUserId(actor)
        // Only the leader's own actor counts: another one claiming his id comes later.
        var leaderActor = Slots.actorByUserId(matchmakingKit.actors, d.leaderId)
        if (__leaderOnly(code) && (senderId === 0 || senderId !== d.leaderId
                                   || !leaderActor || leaderActor.nr !== actorNr)) {
            console.warn("ZentoMultiplayer: message", code, "is for the leader only; ignored it from player", senderId)
            return
        }
        var player = getPlayerForUserId(senderId)
        messageReceived(player, code, content)
        var slot
        switch (code) {
        case nextTurnMessageId:
            if (d.amLeader)
                __advanceTurn(1, undefined)
            break
        case previousTurnMessageId:
            if (d.amLeader)
                __advanceTurn(-1, undefined)
            break
        case turnMessageResponseId:
            __setActivePlayer(content)
            break
        case restartGameMessageId:
            gameStarted(true)
            break
        case endGameMessageId:
            gameEnded()
            break
        case playerEnabledChangedMessageId:
            if (!content)
                break
            var list = getCustomGamePropertyOrElse("allPlayerIdsIncludingAutoOnServer", [])
            var localId = Array.isArray(list) && list.indexOf(__myId()) === -1
                    ? __localUser().serverAutoId : __myId()
            if (content.userId === localId && content.enabled === false && !d.amLeader) {
                console.log("ZentoMultiplayer: the leader disabled the local player's slot! Must leave the game.")
                __leave(true)
                return
            }
            for (var j = 1; j < d.players.length; ++j) {
                slot = d.players[j]
                if (slot.userId === content.userId || slot.oldUserId === content.userId
                        || slot.autoUserId === content.userId)
                    slot.enabled = content.enabled === true
            }
            __countEnabled()
            __recount()
            break
        case playerInvitedMessageId:
            slot = content ? getPlayerForUserId(content.oldUserId) : null
            if (slot && slot !== d.players[0]) {
                Slots.makeInvited(slot, content)
                __fetchDetails(slot)
                __recount()
            }
            break
        case playerUninvitedMessageId:
            slot = content ? getPlayerForUserId(content.userId) : null
            if (slot && slot !== d.players[0]) {
                Slots.makeAuto(slot, content.autoUserId)
                __recount()
            }
            break
        }
    }

    function __countEnabled() {
        d.enabledPlayerCount = Slots.countEnabled(d.players)
    }

    // Turns

    function __setActivePlayer(userId) {
        var slot = getPlayerForUserId(userId)
        for (var j = 0; j < d.players.length; ++j)
            d.players[j].activeTurn = d.players[j] === slot
        d.activePlayer = slot
        turnStarted(userId)
        if (slot && slot === d.players[0])
            myTurnStarted()
    }

    function __advanceTurn(step, playerId) {
        if (d.stopped)
            return
        var next = playerId
        if (next === undefined || next === null)
            next = Turns.nextTurnUserId(d.players, d.activePlayer, step, __myId())
        sendMessage(turnMessageResponseId, next)
        __setActivePlayer(next)
    }

    function triggerNextTurn(playerId) {
        if (!d.amLeader && !d.singlePlayer) {
            sendMessage(nextTurnMessageId, playerId)
            return
        }
        __advanceTurn(1, playerId)
    }

    function triggerPreviousTurn(playerId) {
        if (!d.amLeader && !d.singlePlayer) {
            sendMessage(previousTurnMessageId, playerId)
            return
        }
        __advanceTurn(-1, playerId)
    }

    function sendNextTurnMessage(message) {
        sendMessage(nextTurnMessageId, message)
        if (d.amLeader || d.singlePlayer)
            __advanceTurn(1, undefined)
    }

    function sendPreviousTurnMessage(message) {
        sendMessage(previousTurnMessageId, message)
        if (d.amLeader || d.singlePlayer)
            __advanceTurn(-1, undefined)
    }

    function leaderCode(callback) {
        if (d.amLeader && callback)
            callback()
    }

    // Messages

    function sendMessage(code, message) {
        if (!d.singlePlayer)
            __latencyQueue.send(code, message)
    }

    function restartGame() {
        sendMessage(restartGameMessageId, __myId())
        if (d.amLeader)
            gameStarted(true)
    }

    function endGame() {
        sendMessage(endGameMessageId, __myId())
        if (d.amLeader)
            gameEnded()
    }

    // Game flow

    function setGameOpenForLateJoin(allowLateJoin, forceOpenAlsoIfNoAvailableSlots) {
        if (allowLateJoin && d.availablePlayerSlots <= 0 && !forceOpenAlsoIfNoAvailableSlots) {
            console.debug("ZentoMultiplayer: no free slot, the game stays closed for late join")
            allowLateJoin = false
        }
        d.gameOpenForLateJoin = allowLateJoin
        if (matchmakingKit.roomInfo && matchmakingKit.roomInfo.open !== allowLateJoin)
            matchmakingKit.setRoomOpen(allowLateJoin)
    }

    function isGameOpenForLateJoin() {
        return d.gameOpenForLateJoin
    }

    function forceStartGame(keepRoomOpen) {
        setGameOpenForLateJoin(keepRoomOpen === undefined ? enableLateJoin : keepRoomOpen, false)
        var numbers = []
        var actors = matchmakingKit.actors
        for (var i = 0; i < actors.length; ++i)
            numbers.push(actors[i].nr)
        matchmakingKit.setRoomProperties({gameStarted: true, initialPlayerIds: numbers.join(",")})
    }

    function createSinglePlayerGame() {
        d.gameOpenForLateJoin = false
        d.singlePlayer = true
        d.stopped = false
        initialisePlayers()
        d.leaderId = __myId()
        d.initialized = true
        d.players[0].connected = true
        d.connectedPlayers = [__myId()]
        __updateFlags()
        __setState(stateEnum.game)
        d.gameInProgress = true
        __setActivePlayer(__myId())
        gameStarted(false)
    }

    function leaveGame() {
        if (d.state === stateEnum.init) {
            // Matchmaking that still waits for the login or the server is given up.
            __requests.dropAll()
            if (matchmakingKit.connectionState !== 0)
                matchmakingKit.disconnect()
            __resetAfterLeave()
            return
        }
        if (!__inState([stateEnum.lobby, stateEnum.room, stateEnum.game, stateEnum.failed]) && !d.singlePlayer)
            return
        __leave(false)
    }

    function __leave(kicked) {
        d.stopped = true
        var name = matchmakingKit.roomInfo ? matchmakingKit.roomInfo.name : room
        if (d.amLeader && d.gameOpenForLateJoin && d.connectedPlayers.length === 1
                && gameNetworkItem && gameNetworkItem.api)
            gameNetworkItem.api.sendGameFinished(name, __requests.gameNetworkRequest())
        if (matchmakingKit.roomInfo) {
            __requests.expect("leave", function (code, message) {
                if (code === 0)
                    multiplayer.gameLeft(name, kicked)
                else
                    console.log("ZentoMultiplayer: leaving the room failed:", message)
                multiplayer.matchmakingKit.disconnect()
            })
            matchmakingKit.leaveRoom()
        } else if (matchmakingKit.connectionState !== 0) {
            matchmakingKit.disconnect()
        }
        __resetAfterLeave()
    }

    function __resetAfterLeave() {
        d.suspended = false
        __loginWait.cancel()
        __setState(stateEnum.uninitialized)
        d.initialized = false
        d.singlePlayer = false
        d.gameInProgress = false
        d.gameOpenForLateJoin = false
        d.amLeader = false
        d.leaderId = 0
        d.activePlayer = null
        d.connectedPlayers = []
        d.rooms = []
        invitees = []
        d.enabledPlayerCount = playerCount
        var local = __localUser()
        local.connected = false
        local.activeTurn = false
        var fresh = [local]
        d.players = fresh
        initialisePlayers()
        for (var j = 0; j < d.players.length; ++j)
            d.players[j].enabled = true
        __recount()
    }

    // Invitations

    function sendInvites(inviteeList) {
        var list = inviteeList || []
        if (list.length === 0 || !gameNetworkItem || !gameNetworkItem.api)
            return
        var ids = list.map(function (u) { return u.userId })
        var done = __requests.gameNetworkRequest()
        gameNetworkItem.api.invitePlayerToGame(ids, room || undefined, inviteMessage,
                                                 function (request, response) {
            done()
            if (response && response.status === "success") {
                var data = response.data && response.data.data ? response.data.data : {}
                if (!multiplayer.room && data.room)
                    multiplayer.room = data.room
                multiplayer.invitesSent()
            }
        }, {playerCount: playerCount})
    }

    function __leaderRefused(name, text) {
        if (d.initialized && !d.amLeader) {
            console.warn("ZentoMultiplayer." + name + "(): " + text)
            return true
        }
        return false
    }

    function invitePlayers(inviteeList) {
        if (__leaderRefused("invitePlayers", "only the leader can invite and uninvite players"))
            return
        var list = inviteeList || []
        if (d.initialized)
            setCustomGameProperty("invited", list)
        var fresh = list.filter(function (u) {
            var slot = getPlayerForUserId(u.userId)
            return !(slot && (slot.invited || slot.connected))
        })
        for (var j = 1; j < d.players.length; ++j) {
            var slot = d.players[j]
            if (slot.invited && !slot.connected
                    && !list.some(function (u) { return u.userId === slot.userId }))
                Slots.makeAuto(slot, -j - 1)
        }
        invitees = fresh
        if (d.initialized)
            sendInvites(fresh)
        initialisePlayers()
        __recount()
    }

    function __checkIndex(name, index) {
        if (typeof index !== "number" || index < 0 || index >= playerCount || index >= d.players.length) {
            console.warn("ZentoMultiplayer." + name + "(): invalid index")
            return false
        }
        return true
    }

    function uninvitePlayer(index) {
        if (__leaderRefused("uninvitePlayer", "only the leader can invite and uninvite players"))
            return
        if (!__checkIndex("uninvitePlayer", index))
            return
        var slot = d.players[index]
        if (!slot.invited) {
            console.warn("ZentoMultiplayer.uninvitePlayer(): the player at index", index, "is not invited")
            return
        }
        var userId = slot.userId
        invitees = invitees.filter(function (u) { return u.userId !== userId })
        if (d.initialized) {
            var invited = getCustomGamePropertyOrElse("invited", [])
            setCustomGameProperty("invited", (Array.isArray(invited) ? invited : [])
                                  .filter(function (u) { return u.userId !== userId }))
            sendMessage(playerUninvitedMessageId, {userId: userId, autoUserId: -index - 1})
        }
        Slots.makeAuto(slot, -index - 1)
        __recount()
    }

    function clearInvites() {
        invitePlayers([])
    }

    function enablePlayer(index) {
        __setPlayerEnabled(index, true)
    }

    function disablePlayer(index) {
        __setPlayerEnabled(index, false)
    }

    function __setPlayerEnabled(index, enabled) {
        // Both operations are refused with this one text: logs and projects look for it.
        if (__leaderRefused("disablePlayer", "only the leader can enable or disable players"))
            return
        if (!__checkIndex(enabled ? "enablePlayer" : "disablePlayer", index))
            return
        var slot = d.players[index]
        if (!enabled && (slot.connected || index === 0)) {
            console.warn("ZentoMultiplayer.disablePlayer(): cannot disable connected player")
            return
        }
        if (slot.enabled === enabled) {
            console.warn("ZentoMultiplayer: the player at index", index, "is already", enabled ? "enabled" : "disabled")
            return
        }
        if (!enabled) {
            var userId = slot.userId
            invitees = invitees.filter(function (u) { return u.userId !== userId })
        }
        if (d.initialized)
            sendMessage(playerEnabledChangedMessageId, {enabled: enabled, userId: slot.invited ? -index - 1 : slot.userId})
        slot.enabled = enabled
        if (!enabled && slot.invited)
            Slots.makeAuto(slot, -index - 1)
        __countEnabled()
        __recount()
    }

    // Room properties for the game

    function setCustomGameProperty(name, value) {
        if (!matchmakingKit.roomInfo) {
            console.warn("setCustomGameProperty() called, but no room exists yet -> call ignored!")
            return
        }
        matchmakingKit.setRoomProperty(name, value)
    }

    function getCustomGamePropertyOrElse(name, elseValue) {
        if (!matchmakingKit.roomInfo) {
            console.warn("getCustomGamePropertyOrElse() called, but no room exists yet -> returning the default")
            return elseValue
        }
        var props = matchmakingKit.roomInfo.props
        return props && props[name] !== undefined ? props[name] : elseValue
    }

    function getCustomGameProperties() {
        return matchmakingKit.roomInfo ? matchmakingKit.roomInfo.props : {}
    }

    function countOpenRoomsWithProperties(properties) {
        return Slots.countOpenRooms(d.rooms, properties)
    }

    // Views

    function showMultiplayerView(view) {
        if (multiplayerView)
            multiplayerView.show(view)
        else
            console.warn("ZentoMultiplayer: no multiplayerView set")
    }
    function showMatchmaking() { showMultiplayerView("match") }
    function showInvitesList() { showMultiplayerView("invites") }
    function showFriendSelector() { showMultiplayerView("friendsSelector") }
    function showInbox() { showMultiplayerView("inbox") }
    function showFriends() { showMultiplayerView("friends") }
    // The view opens the chat with that user itself when it can.
    function showChat(userId, username) {
        if (multiplayerView && typeof multiplayerView.showChat === "function")
            multiplayerView.showChat(userId, username)
        else
            showMultiplayerView("chat")
    }
}
