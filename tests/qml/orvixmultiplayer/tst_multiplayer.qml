import QtQuick 2.12
import QtTest 1.2
import Orvix 2.0
import "qrc:/qml/Orvix/multiplayer/MatchmakingFilter.js" as Filter

// The multiplayer component on an in-process stand-in of the matchmaking kit: slots and
// invitations, matchmaking filters, entering rooms, leader election, turns, the leader-only
// messages and the room's ranking.
TestCase {
    id: testCase
    name: "Multiplayer"
    when: windowShown

    property var kit: null
    property var net: null

    Component {
        id: kitComponent
        FakeMatchmakingKit {}
    }

    // The game network as the component uses it: the local user and the invitation calls.
    Component {
        id: networkComponent
        Item {
            property LocalUser user: LocalUser {
                userId: 10
                nickName: "Me"
            }
            property var invitations: []
            property var finishedRooms: []
            property QtObject api: QtObject {
                function invitePlayerToGame(users, room, inviteText, handler, additionalData) {
                    invitations = invitations.concat([{users: users, room: room, text: inviteText,
                                                       additionalData: additionalData}])
                    handler({}, {status: "success", data: {data: {room: room ? room : "invited-room"}}})
                }
                function sendGameFinished(room, handler) {
                    finishedRooms = finishedRooms.concat([room])
                    if (handler)
                        handler()
                }
            }
        }
    }

    Component {
        id: multiplayerComponent
        OrvixMultiplayer {}
    }

    SignalSpy { id: leftSpy; signalName: "gameLeft" }
    SignalSpy { id: failedSpy; signalName: "initFailed" }
    SignalSpy { id: turnSpy; signalName: "turnStarted" }
    SignalSpy { id: messageSpy; signalName: "messageReceived" }

    function make(properties) {
        kit = createTemporaryObject(kitComponent, testCase)
        net = createTemporaryObject(networkComponent, testCase)
        var all = {matchmakingKit: kit, gameNetworkItem: net, playerCount: 2}
        for (var key in properties)
            all[key] = properties[key]
        var multiplayer = createTemporaryObject(multiplayerComponent, testCase, all)
        verify(multiplayer)
        for (var spy of [leftSpy, failedSpy, turnSpy, messageSpy]) {
            spy.clear()
            spy.target = multiplayer
        }
        return multiplayer
    }

    function ids(multiplayer) {
        return multiplayer.players.map(function (p) { return p.userId })
    }

    function lastProperty(name) {
        return kit.roomInfo.props[name]
    }

    // A room of other players to join: `list` the slot ids in the room's order.
    function roomWith(actors, list, extra) {
        var props = {allPlayerIdsIncludingAutoOnServer: list,
            playersEnabledOnServer: list.map(function () { return true })}
        for (var key in extra)
            props[key] = extra[key]
        return {name: "their-room", props: props, actors: actors}
    }

    function test_inviteOneFriendInFourSlots() {
        var multiplayer = make({playerCount: 4})
        compare(ids(multiplayer), [10, -2, -3, -4])
        multiplayer.invitePlayers([{name: "Friend", userId: 42}])
        compare(ids(multiplayer), [10, 42, -3, -4])
        verify(multiplayer.players[1].invited)
        compare(multiplayer.players[1].name, "Friend")
        compare(multiplayer.players[2].name, "Auto")
        compare(multiplayer.availablePlayerSlots, 2)

        multiplayer.createGame()
        compare(multiplayer.state, multiplayer.stateEnum.room)
        var options = kit.createdRooms[0].options
        compare(options.maxPlayers, 4)
        compare(options.customProperties.anonymousPlayers, true)
        compare(options.customProperties.C1, 1)
        compare(options.customProperties.C0, 0)
        compare(options.playerTtl, 10000)
        verify(multiplayer.amLeader)
        compare(lastProperty("invited"), [{name: "Friend", userId: 42}])
        compare(net.invitations.length, 1)
        compare(net.invitations[0].users, [42])
        compare(net.invitations[0].additionalData, {playerCount: 4})
        compare(multiplayer.room, "fake-room")
        compare(net.invitations[0].room, "fake-room")
        compare(lastProperty("allPlayerIdsIncludingAutoOnServer"), [10, 42, -3, -4])
        compare(lastProperty("C1"), 1)
        compare(multiplayer.availablePlayerSlots, 2)
    }

    function test_inconsistentRoomKicks_data() {
        return [
            {tag: "the list names a user who is neither here nor invited",
                actors: [kitActor(1, 20)], list: [20, 77, -3], invited: []},
            {tag: "a player who is not in the list",
                actors: [kitActor(1, 20), kitActor(2, 55)], list: [20, -2, -3], invited: []},
            {tag: "an invited user may be missing", kicked: false,
                actors: [kitActor(1, 20)], list: [20, 77, -3], invited: [{name: "Inv", userId: 77}]}
        ]
    }

    function kitActor(nr, userId, ranking) {
        return {nr: nr, name: "Player " + userId, props: {oxgn: userId, ranking: ranking === undefined ? 1000 : ranking},
            active: true}
    }

    function test_inconsistentRoomKicks(data) {
        var multiplayer = make({playerCount: 3, room: "their-room"})
        kit.roomToJoin = roomWith(data.actors, data.list, {invited: data.invited, leader: 20})
        multiplayer.joinGame()
        if (data.kicked === false) {
            compare(leftSpy.count, 0)
            compare(multiplayer.state, multiplayer.stateEnum.room)
            compare(ids(multiplayer), [10, 20, 77])
            verify(multiplayer.players[2].invited)
            return
        }
        compare(leftSpy.count, 1)
        compare(leftSpy.signalArguments[0][0], "their-room")
        compare(leftSpy.signalArguments[0][1], true)
        compare(multiplayer.state, multiplayer.stateEnum.uninitialized)
        verify(!multiplayer.initialized)
        compare(kit.roomInfo, null)
    }

    function test_joinTakesTheHighestAutoSlotAndRotates() {
        var multiplayer = make({playerCount: 4, room: "their-room"})
        kit.roomToJoin = roomWith([kitActor(1, 20)], [20, -2, -3, -4], {leader: 20})
        multiplayer.joinGame()
        compare(multiplayer.players[0].serverAutoId, -2)
        // The room's order from the local player's place on: -2 (me), -3, -4, 20.
        compare(ids(multiplayer), [10, -3, -4, 20])
        verify(multiplayer.players[3].connected)
        verify(multiplayer.players[3].leader)
        verify(!multiplayer.amLeader)
        compare(multiplayer.leaderPlayer, multiplayer.players[3])
    }

    function test_leaderIsTheLowestActiveId_data() {
        return [
            {tag: "no leader yet, the local player is lowest", others: [20, 30], leader: undefined, expected: 10, writes: true},
            {tag: "no leader yet, another player is lowest", others: [5, 30], leader: undefined, expected: 5, writes: false},
            {tag: "an active leader stays", others: [20, 30], leader: 30, expected: 30, writes: false},
            {tag: "an absent leader is replaced", others: [20, 30], leader: 99, expected: 10, writes: true}
        ]
    }

    function test_leaderIsTheLowestActiveId(data) {
        var multiplayer = make({playerCount: 3, room: "their-room"})
        var actors = data.others.map(function (id, i) { return kitActor(i + 1, id) })
        var extra = data.leader === undefined ? {} : {leader: data.leader}
        kit.roomToJoin = roomWith(actors, data.others.concat([-3]), extra)
        multiplayer.joinGame()
        compare(multiplayer.leaderPlayer.userId, data.expected)
        compare(multiplayer.amLeader, data.expected === 10)
        compare(lastProperty("leader"), data.writes ? 10 : data.leader)
    }

    function test_leaderLeavesNextLowestTakesOver() {
        var multiplayer = make({playerCount: 3, room: "their-room"})
        kit.roomToJoin = roomWith([kitActor(1, 5), kitActor(2, 30)], [5, 30, -3], {leader: 5})
        multiplayer.joinGame()
        verify(!multiplayer.amLeader)
        kit.removeActor(1, false)
        verify(multiplayer.amLeader)
        compare(lastProperty("leader"), 10)
        compare(multiplayer.leaderPlayer, multiplayer.localPlayer)
        // The leader's slot became an auto slot again and remembers him.
        var slot = multiplayer.players.filter(function (p) { return p.oldUserId === 5 })[0]
        verify(slot)
        verify(slot.userId < 0)
        compare(slot.name, "Auto")
    }

    function test_disabledMiddleSlotIsSkipped() {
        var multiplayer = make({playerCount: 3})
        multiplayer.createGame()
        verify(multiplayer.amLeader)
        multiplayer.disablePlayer(1)
        compare(multiplayer.enabledPlayerCount, 2)
        compare(kit.eventsWithCode(132)[0].content, {enabled: false, userId: -2})
        compare(lastProperty("playersEnabledOnServer"), [true, false, true])
        multiplayer.forceStartGame()
        compare(multiplayer.state, multiplayer.stateEnum.game)
        compare(multiplayer.activePlayer, multiplayer.localPlayer)
        verify(multiplayer.myTurn)
        multiplayer.triggerNextTurn()
        compare(multiplayer.activePlayer, multiplayer.players[2])
        var turns = kit.eventsWithCode(127)
        compare(turns[turns.length - 1].content, -3)
        multiplayer.triggerNextTurn()
        compare(multiplayer.activePlayer, multiplayer.localPlayer)
        multiplayer.triggerPreviousTurn()
        compare(multiplayer.activePlayer, multiplayer.players[2])
    }

    function test_uninvitePlayer() {
        var multiplayer = make({playerCount: 4})
        multiplayer.invitePlayers([{name: "Friend", userId: 42}])
        var before = ids(multiplayer)
        ignoreWarning("ZentoMultiplayer.uninvitePlayer(): invalid index")
        multiplayer.uninvitePlayer(5)
        compare(ids(multiplayer), before)
        verify(multiplayer.players[1].invited)
        compare(multiplayer.availablePlayerSlots, 2)

        multiplayer.createGame()
        multiplayer.uninvitePlayer(1)
        compare(ids(multiplayer), [10, -2, -3, -4])
        verify(!multiplayer.players[1].invited)
        compare(multiplayer.availablePlayerSlots, 3)
        compare(kit.eventsWithCode(134)[0].content, {userId: 42, autoUserId: -2})
        compare(lastProperty("invited"), [])
    }

    function test_roomRankingIsTheAverage() {
        var multiplayer = make({playerCount: 2})
        compare(multiplayer.rankingStrategy.getRanking(), 800)
        multiplayer.joinOrCreateGame()
        compare(lastProperty("C0"), 800)
        kit.addActor(2, 20, "Other", 1200)
        compare(multiplayer.connectedPlayers, [10, 20])
        compare(lastProperty("C0"), 1000)
        compare(lastProperty("C1"), 0)
        verify(!kit.roomInfo.open)
    }

    function test_widenedSearch_data() {
        return [
            {tag: "many rooms", rooms: 5, steps: [0, 100, 200, 300, 400, 500]},
            {tag: "few rooms", rooms: 4, steps: [0, 500, 1000, 1500, 2000, 2500]}
        ]
    }

    function test_widenedSearch(data) {
        var multiplayer = make({playerCount: 2})
        var rooms = []
        for (var i = 0; i < data.rooms; ++i)
            rooms.push({name: "r" + i, open: true, props: {}})
        kit.roomList = rooms
        multiplayer.joinOrCreateGame()
        compare(kit.filters, data.steps.map(function (v) {
            return "C1 = 1  AND C0 >= " + (800 - v) + " AND C0 <= " + (800 + v)
        }))
        compare(kit.createdRooms.length, 1)
        compare(kit.createdRooms[0].options.customProperties, {anonymousPlayers: true, C0: 800, C1: 1})
        compare(kit.createdRooms[0].options.propsListedInLobby, ["anonymousPlayers", "C0", "C1"])
    }

    function test_filterValuesAreQuoted() {
        var multiplayer = make({playerCount: 2, filterByValues: true, useRankingBasedMatchmaking: false,
                                   maxJoinTries: 0,
                                   customFilterProperties: {mode: "x' OR 'a' = 'a", level: 3, hard: true}})
        multiplayer.joinOrCreateGame()
        compare(kit.filters, ["C1 = 1  AND mode = 'x'' OR ''a'' = ''a' AND level = 3 AND hard = true"])
        compare(kit.createdRooms[0].options.customProperties.mode, "x' OR 'a' = 'a")
        compare(kit.createdRooms[0].options.propsListedInLobby, ["anonymousPlayers", "C0", "C1", "mode", "level", "hard"])
    }

    function test_filterNamesMustBeIdentifiers_data() {
        return [
            {tag: "injected name", properties: {"C1 = 1 OR 1": 1}},
            {tag: "blank", properties: {"": 1}},
            {tag: "object value", properties: {mode: {a: 1}}}
        ]
    }

    function test_filterNamesMustBeIdentifiers(data) {
        var multiplayer = make({playerCount: 2, filterByValues: true, customFilterProperties: data.properties})
        ignoreWarning(new RegExp("^ZentoMultiplayer: "))
        multiplayer.joinOrCreateGame()
        compare(kit.filters, [])
        compare(kit.createdRooms, [])
        compare(multiplayer.state, multiplayer.stateEnum.failed)
        compare(failedSpy.count, 1)
        compare(failedSpy.signalArguments[0][0], "Failed to make match, please try again later")
    }

    function test_literals_data() {
        return [
            {tag: "number", value: 12.5, expected: "12.5"},
            {tag: "negative", value: -3, expected: "-3"},
            {tag: "bool", value: false, expected: "false"},
            {tag: "text", value: "it's", expected: "'it''s'"},
            {tag: "infinite", value: Infinity, expected: null},
            {tag: "null", value: null, expected: null},
            {tag: "list", value: [1], expected: null}
        ]
    }

    function test_literals(data) {
        compare(Filter.literal(data.value), data.expected)
    }

    function test_lobbyFailure() {
        var multiplayer = make({})
        kit.failConnect = true
        multiplayer.joinOrCreateGame()
        compare(multiplayer.state, multiplayer.stateEnum.failed)
        compare(failedSpy.signalArguments[0][0], "Failed to join lobby, please try again later")
        // A later attempt starts afresh.
        kit.failConnect = false
        multiplayer.joinOrCreateGame()
        compare(multiplayer.state, multiplayer.stateEnum.room)
        // Leaving after a failure returns to the start as well.
        kit.failConnect = true
        multiplayer.leaveGame()
        multiplayer.joinOrCreateGame()
        compare(multiplayer.state, multiplayer.stateEnum.failed)
        multiplayer.leaveGame()
        compare(multiplayer.state, multiplayer.stateEnum.uninitialized)
    }

    function test_leaderOnlyMessages_data() {
        return [
            {tag: "turn", code: 127, content: 30},
            {tag: "enabled", code: 132, content: {enabled: false, userId: 30}},
            {tag: "invited", code: 133, content: {oldUserId: -3, userId: 77, name: "X"}},
            {tag: "uninvited", code: 134, content: {userId: 30, autoUserId: -3}}
        ]
    }

    function test_leaderOnlyMessages(data) {
        var multiplayer = make({playerCount: 3, room: "their-room"})
        kit.roomToJoin = roomWith([kitActor(1, 5), kitActor(2, 30)], [5, 30, -3], {leader: 5})
        multiplayer.joinGame()
        var before = ids(multiplayer)
        ignoreWarning("ZentoMultiplayer: message " + data.code + " is for the leader only; ignored it from player 30")
        kit.remoteEvent(data.code, data.content, 2)
        compare(messageSpy.count, 0)
        compare(turnSpy.count, 0)
        compare(ids(multiplayer), before)
        compare(multiplayer.enabledPlayerCount, 3)
        // From the leader the same message counts.
        kit.remoteEvent(data.code, data.content, 1)
        compare(messageSpy.count, 1)
        verify(messageSpy.signalArguments[0][0] === multiplayer.getPlayerForUserId(5))
    }

    function test_leaderPropertyOnlyFromTheLeader() {
        var multiplayer = make({playerCount: 3})
        multiplayer.createGame()
        kit.addActor(2, 20, "Other")
        verify(multiplayer.amLeader)
        ignoreWarning("ZentoMultiplayer: the leader can only be changed by the leader; ignored a change by player 20")
        kit.remoteProperties({leader: 20}, 2)
        verify(multiplayer.amLeader)
        compare(multiplayer.leaderPlayer, multiplayer.localPlayer)
        // The leader puts his claim back.
        compare(lastProperty("leader"), 10)
    }

    function test_turnsAndMessagesFromOthers() {
        var multiplayer = make({playerCount: 2, room: "their-room"})
        kit.roomToJoin = roomWith([kitActor(1, 5)], [5, -2], {leader: 5, gameStarted: true})
        var myTurns = 0
        multiplayer.myTurnStarted.connect(function () { ++myTurns })
        multiplayer.joinGame()
        compare(multiplayer.state, multiplayer.stateEnum.game)
        verify(multiplayer.gameInProgress)
        kit.remoteEvent(127, 10, 1)
        compare(myTurns, 1)
        verify(multiplayer.myTurn)
        // A player who is not the leader asks the leader to move on.
        multiplayer.triggerNextTurn()
        compare(kit.eventsWithCode(128).length, 1)
        kit.remoteEvent(42, {move: "e4"}, 1)
        compare(messageSpy.signalArguments[messageSpy.count - 1][1], 42)
        compare(messageSpy.signalArguments[messageSpy.count - 1][2], {move: "e4"})
    }

    function test_playerLeavesFreesHisSlot() {
        var multiplayer = make({playerCount: 3})
        var leftPlayers = []
        multiplayer.playerLeft.connect(function (p) { leftPlayers.push(p.oldUserId) })
        multiplayer.createGame()
        kit.addActor(2, 20, "Other")
        compare(ids(multiplayer), [10, 20, -3])
        compare(multiplayer.availablePlayerSlots, 1)
        kit.removeActor(2, true)
        // A suspended player keeps his slot.
        compare(ids(multiplayer), [10, 20, -3])
        verify(!multiplayer.players[1].connected)
        kit.removeActor(2, false)
        compare(leftPlayers, [20])
        verify(multiplayer.players[1].userId < 0)
        compare(multiplayer.players[1].oldUserId, 20)
        compare(multiplayer.availablePlayerSlots, 2)
    }

    function test_leaveGameReportsTheRoom() {
        var multiplayer = make({playerCount: 2})
        multiplayer.createGame()
        compare(multiplayer.room, "fake-room")
        multiplayer.leaveGame()
        compare(leftSpy.count, 1)
        compare(leftSpy.signalArguments[0][0], "fake-room")
        compare(leftSpy.signalArguments[0][1], false)
        compare(multiplayer.state, multiplayer.stateEnum.uninitialized)
        compare(multiplayer.room, "")
        compare(ids(multiplayer), [10, -2])
    }

    function test_singlePlayerGame() {
        var multiplayer = make({playerCount: 2})
        var started = 0
        multiplayer.gameStarted.connect(function () { ++started })
        multiplayer.createSinglePlayerGame()
        verify(multiplayer.singlePlayer)
        verify(multiplayer.amLeader)
        verify(multiplayer.myTurn)
        compare(multiplayer.state, multiplayer.stateEnum.game)
        compare(started, 1)
        multiplayer.sendMessage(50, "x")
        compare(kit.sentEvents, [])
    }

    function test_onlyTheLeaderInvites() {
        var multiplayer = make({playerCount: 3, room: "their-room"})
        kit.roomToJoin = roomWith([kitActor(1, 5)], [5, -2, -3], {leader: 5})
        multiplayer.joinGame()
        ignoreWarning("ZentoMultiplayer.invitePlayers(): only the leader can invite and uninvite players")
        multiplayer.invitePlayers([{name: "X", userId: 77}])
        compare(multiplayer.invitees, [])
        ignoreWarning("ZentoMultiplayer.disablePlayer(): only the leader can enable or disable players")
        multiplayer.disablePlayer(1)
        compare(multiplayer.enabledPlayerCount, 3)
    }

    function test_simpleRanking() {
        var ranking = createTemporaryObject(Qt.createComponent("qrc:/qml/Orvix/multiplayer/SimpleRanking.qml"), testCase)
        compare(ranking.levelKeys(), ["easy", "medium", "hard"])
        compare(ranking.getRanking(), 800)
        ranking.level = "hard"
        compare(ranking.getRanking(), 1200)
        ranking.level = "unknown"
        compare(ranking.getRanking(), 800)
        compare(ranking.getLevelIndexFor(1000), 1)
        compare(ranking.getLevelIndexFor(900), -1)
        var none = createTemporaryObject(Qt.createComponent("qrc:/qml/Orvix/multiplayer/NoRanking.qml"), testCase)
        compare(none.getRanking(), 0)
    }

    Component {
        id: pushComponent
        QtObject {
            property var sent: []
            property var deleted: []
            signal notificationReceived(string message, var additionalData, string actionId, var actionButtons, bool isActive)
            function sendTags(tags) { sent = sent.concat([tags]) }
            function deleteTag(key) { deleted = deleted.concat([key]) }
        }
    }

    function test_pushTagsFollowTheUser() {
        var push = createTemporaryObject(pushComponent, testCase)
        var multiplayer = make({pushItem: push})
        compare(push.sent[push.sent.length - 1], {"_oxgnuid": "10", "_oxgnnickname": "Me"})
        compare(push.deleted[push.deleted.length - 1], "_oxgnbrand")
        multiplayer.brand = "acme"
        net.user.nickName = ""
        compare(push.sent[push.sent.length - 1], {"_oxgnuid": "10", "_oxgnbrand": "acme"})
        net.user.userId = 0
        var count = push.sent.length
        net.user.nickName = "Anon"
        compare(push.sent.length, count)

        var notifications = []
        multiplayer.notificationReceived.connect(function (message, data, active) {
            notifications.push([message, data, active])
        })
        push.notificationReceived("Hi", {sender: 5}, "", [], true)
        compare(notifications, [["Hi", {sender: 5}, true]])
    }

    function test_leaderDisablesTheLocalSlot() {
        var multiplayer = make({playerCount: 3, room: "their-room"})
        kit.roomToJoin = roomWith([kitActor(1, 5)], [5, -2, -3], {leader: 5})
        multiplayer.joinGame()
        compare(multiplayer.players[0].serverAutoId, -2)
        kit.remoteEvent(132, {enabled: false, userId: -2}, 1)
        compare(leftSpy.count, 1)
        compare(leftSpy.signalArguments[0][1], true)
        compare(multiplayer.state, multiplayer.stateEnum.uninitialized)
    }

    function test_impostorOfTheLeaderIsIgnored() {
        var multiplayer = make({playerCount: 3, room: "their-room"})
        kit.roomToJoin = roomWith([kitActor(1, 5)], [5, -2, -3], {leader: 5})
        multiplayer.joinGame()
        // A later player claims the leader's id and sends as him.
        kit.actors = kit.actors.concat([kitActor(9, 5)])
        ignoreWarning("ZentoMultiplayer: message 127 is for the leader only; ignored it from player 5")
        kit.remoteEvent(127, 10, 9)
        compare(turnSpy.count, 0)
        kit.remoteEvent(127, 10, 1)
        compare(turnSpy.count, 1)
    }

    Component {
        id: realKitComponent
        OrvixMultiplayer {}
    }

    function test_noServerAddressNothingConnects() {
        net = createTemporaryObject(networkComponent, testCase)
        var multiplayer = createTemporaryObject(realKitComponent, testCase, {gameNetworkItem: net})
        failedSpy.clear()
        failedSpy.target = multiplayer
        compare(multiplayer.matchmakingServerAddress, "")
        ignoreWarning("WARNING: the matchmaking server's address is not set: nothing connects")
        multiplayer.joinOrCreateGame()
        compare(multiplayer.state, multiplayer.stateEnum.failed)
        compare(failedSpy.signalArguments[0][0], "Failed to join lobby, please try again later")
        compare(multiplayer.stateInternalName, "Disconnected")
    }

    Component {
        id: viewComponent
        QtObject {
            property int loadingCounter: 0
            property int highest: 0
            property var shown: []
            onLoadingCounterChanged: highest = Math.max(highest, loadingCounter)
            function show(state) { shown = shown.concat([state]) }
        }
    }

    Component {
        id: chatViewComponent
        QtObject {
            property var shown: []
            property var chats: []
            property int loadingCounter: 0
            function show(state) { shown = shown.concat([state]) }
            function showChat(userId, userName) { chats = chats.concat([[userId, userName]]) }
        }
    }

    function test_loadingCounterAndViews() {
        var view = createTemporaryObject(viewComponent, testCase)
        var multiplayer = make({playerCount: 2, multiplayerView: view})
        multiplayer.invitePlayers([{name: "Friend", userId: 42}])
        multiplayer.createGame()
        verify(view.highest > 0)
        compare(view.loadingCounter, 0)
        multiplayer.showMatchmaking()
        multiplayer.showInvitesList()
        multiplayer.showFriendSelector()
        multiplayer.showInbox()
        multiplayer.showFriends()
        multiplayer.showChat(5, "Five")
        compare(view.shown, ["match", "invites", "friendsSelector", "inbox", "friends", "chat"])
        var chatView = createTemporaryObject(chatViewComponent, testCase)
        multiplayer.multiplayerView = chatView
        multiplayer.showChat(5, "Five")
        compare(chatView.chats, [[5, "Five"]])
    }

    function test_latencySimulation() {
        var multiplayer = make({playerCount: 2, latencySimulationTime: 40})
        multiplayer.createGame()
        kit.sentEvents = []
        multiplayer.sendMessage(60, "late")
        multiplayer.sendMessage(61, "later")
        compare(kit.sentEvents, [])
        tryCompare(kit, "sentEvents", [{code: 60, content: "late"}, {code: 61, content: "later"}], 20000)
    }

    function test_lateJoin_data() {
        return [
            {tag: "closed when the game starts", enableLateJoin: false, open: false, finished: ["fake-room"]},
            {tag: "open for late join", enableLateJoin: true, open: true, finished: []}
        ]
    }

    function test_lateJoin(data) {
        var multiplayer = make({playerCount: 3, enableLateJoin: data.enableLateJoin})
        multiplayer.createGame()
        kit.addActor(2, 20, "Other")
        verify(kit.roomInfo.open)
        multiplayer.forceStartGame()
        compare(multiplayer.gameOpenForLateJoin, data.open)
        compare(kit.roomInfo.open, data.open)
        compare(lastProperty("gameStarted"), true)
        compare(lastProperty("initialPlayerIds"), "1,2")
        compare(net.finishedRooms, data.finished)
        // A player who leaves frees a slot; the room opens again only for late join.
        kit.removeActor(2, false)
        compare(kit.roomInfo.open, data.open)
        compare(lastProperty("C1"), 1)
    }

    // A game network whose login the test answers.
    Component {
        id: loginNetworkComponent
        Item {
            property LocalUser user: LocalUser {}
            property string hostingUrl: "http://127.0.0.1:9/api/"
            property int gameId: 1
            property bool authenticated: false
            property bool waitingForResponse: true
            property bool connectionError: false
            property int logins: 0
            function authenticateLocalPlayer() { ++logins }
        }
    }

    function makeWithLogin(networkProperties) {
        kit = createTemporaryObject(kitComponent, testCase)
        net = createTemporaryObject(loginNetworkComponent, testCase, networkProperties || {})
        var multiplayer = createTemporaryObject(multiplayerComponent, testCase,
                                                {matchmakingKit: kit, gameNetworkItem: net, playerCount: 2})
        failedSpy.clear()
        failedSpy.target = multiplayer
        return multiplayer
    }

    function test_matchmakingWaitsForTheLogin_data() {
        return [
            {tag: "the login answers", userId: 10},
            {tag: "the login is refused", userId: 0,
                reason: "Failed to log in to the game network, please try again"},
            {tag: "the service cannot be reached", userId: 0, offline: true,
                reason: "The game network is offline, please try again"}
        ]
    }

    function test_matchmakingWaitsForTheLogin(data) {
        var multiplayer = makeWithLogin()
        multiplayer.joinOrCreateGame()
        // Nobody enters matchmaking as user 0: the login is started and awaited.
        compare(multiplayer.state, multiplayer.stateEnum.init)
        compare(net.logins, 1)
        compare(kit.connectionState, 0)
        compare(kit.createdRooms, [])
        if (data.userId > 0) {
            net.user.userId = data.userId
            net.authenticated = true
            net.waitingForResponse = false
            tryCompare(multiplayer, "state", multiplayer.stateEnum.room)
            compare(kit.localProps.oxgn, data.userId)
            // Alone in the room, the player is its host.
            verify(multiplayer.amLeader)
            compare(multiplayer.leaderPlayer, multiplayer.localPlayer)
            compare(failedSpy.count, 0)
            return
        }
        net.connectionError = !!data.offline
        net.waitingForResponse = false
        compare(multiplayer.state, multiplayer.stateEnum.failed)
        compare(failedSpy.count, 1)
        compare(failedSpy.signalArguments[0][0], data.reason)
        // A second attempt logs in again.
        net.waitingForResponse = true
        multiplayer.joinOrCreateGame()
        compare(net.logins, 2)
        compare(multiplayer.state, multiplayer.stateEnum.init)
    }

    function test_matchmakingWithoutGameNetworkAddress() {
        var multiplayer = makeWithLogin({hostingUrl: ""})
        multiplayer.joinOrCreateGame()
        compare(multiplayer.state, multiplayer.stateEnum.failed)
        compare(failedSpy.signalArguments[0][0], "The game network is offline, please try again")
        compare(net.logins, 0)
        compare(kit.connectionState, 0)
    }

    function test_leavingWhileWaitingForTheLogin() {
        var multiplayer = makeWithLogin()
        multiplayer.createGame()
        compare(multiplayer.state, multiplayer.stateEnum.init)
        multiplayer.leaveGame()
        compare(multiplayer.state, multiplayer.stateEnum.uninitialized)
        net.user.userId = 10
        net.waitingForResponse = false
        wait(20)
        compare(multiplayer.state, multiplayer.stateEnum.uninitialized)
        compare(kit.createdRooms, [])
        compare(failedSpy.count, 0)
    }

    // A matchmaking server that does not answer can be given up while connecting.
    function test_leavingWhileConnecting() {
        var view = createTemporaryObject(viewComponent, testCase)
        var multiplayer = make({playerCount: 2, multiplayerView: view})
        kit.holdConnect = true
        multiplayer.joinOrCreateGame()
        compare(multiplayer.state, multiplayer.stateEnum.init)
        compare(view.loadingCounter, 1)
        multiplayer.leaveGame()
        compare(multiplayer.state, multiplayer.stateEnum.uninitialized)
        compare(view.loadingCounter, 0)
        compare(kit.connectionState, 0)
        // A late answer changes nothing; a new attempt works.
        kit.operationFinished("connect", 0, "")
        compare(multiplayer.state, multiplayer.stateEnum.uninitialized)
        kit.holdConnect = false
        multiplayer.joinOrCreateGame()
        compare(multiplayer.state, multiplayer.stateEnum.room)
        compare(view.loadingCounter, 0)
    }

    function test_roomLostWithTheConnection_data() {
        return [
            {tag: "taken back", refused: false},
            {tag: "gone", refused: true}
        ]
    }

    function test_roomLostWithTheConnection(data) {
        var multiplayer = make({playerCount: 2})
        var errors = []
        multiplayer.error.connect(function (code, message) { errors.push(code) })
        multiplayer.createGame()
        kit.addActor(2, 20, "Other")
        multiplayer.forceStartGame()
        compare(multiplayer.state, multiplayer.stateEnum.game)
        kit.rejoinRefused = data.refused
        kit.loseConnection()
        verify(errors.length > 0)
        if (!data.refused) {
            compare(leftSpy.count, 0)
            compare(multiplayer.state, multiplayer.stateEnum.game)
            verify(multiplayer.gameInProgress)
            compare(multiplayer.connectedPlayers, [10, 20])
            return
        }
        // The game is left as the signal for it says, with the room's name.
        compare(leftSpy.count, 1)
        compare(leftSpy.signalArguments[0][0], "fake-room")
        compare(leftSpy.signalArguments[0][1], false)
        compare(multiplayer.state, multiplayer.stateEnum.uninitialized)
        verify(!multiplayer.gameInProgress)
        verify(!multiplayer.initialized)
        // With the server back, matchmaking starts afresh.
        multiplayer.joinOrCreateGame()
        compare(multiplayer.state, multiplayer.stateEnum.room)
    }

    function test_connectionLostInTheLobby() {
        var multiplayer = make({playerCount: 2})
        multiplayer.joinLobby()
        compare(multiplayer.state, multiplayer.stateEnum.lobby)
        kit.loseConnection()
        compare(multiplayer.state, multiplayer.stateEnum.failed)
        compare(failedSpy.signalArguments[0][0], "Failed to join lobby, please try again later")
        multiplayer.joinOrCreateGame()
        compare(multiplayer.state, multiplayer.stateEnum.room)
    }

    // A push item that kept what came before it was set, as the one the component makes does.
    Component {
        id: keepingPushComponent
        QtObject {
            property var earlyNotifications: []
            property bool taken: false
            signal notificationReceived(string message, var additionalData, string actionId, var actionButtons, bool isActive)
            function sendTags(tags) {}
            function deleteTag(key) {}
            onNotificationReceived: {
                if (!taken)
                    earlyNotifications = earlyNotifications.concat([{message: message,
                        additionalData: additionalData, isActive: isActive}])
            }
        }
    }

    function test_notificationsBeforeThePushItemIsSet() {
        var push = createTemporaryObject(keepingPushComponent, testCase)
        push.notificationReceived("First", {sender: 5}, "", [], false)
        push.notificationReceived("Second", {sender: 6}, "", [], true)
        var multiplayer = make({handleNotificationInternal: false})
        var notifications = []
        multiplayer.notificationReceived.connect(function (message, data, active) {
            notifications.push([message, data.sender, active])
        })
        multiplayer.pushItem = push
        compare(notifications, [["First", 5, false], ["Second", 6, true]])
        compare(push.earlyNotifications, [])
        // Later ones are forwarded once.
        push.notificationReceived("Third", {sender: 7}, "", [], true)
        compare(notifications.length, 3)
        compare(notifications[2], ["Third", 7, true])
        compare(push.earlyNotifications, [])
    }

    function test_ownPushItemKeepsEarlyNotifications() {
        var multiplayer = make({handleNotificationInternal: false})
        multiplayer.pushKey = "00000000-0000-0000-0000-000000000001"
        var push = multiplayer.pushItem
        verify(push)
        compare(push.appId, "00000000-0000-0000-0000-000000000001")
        verify(push.taken)
        var notifications = []
        multiplayer.notificationReceived.connect(function (message) { notifications.push(message) })
        push.notificationReceived("Hi", {sender: 5}, "", [], true)
        compare(notifications, ["Hi"])
        compare(push.earlyNotifications, [])
    }

    Component {
        id: viewItemComponent
        Item {
            property color tintColor: "#2060a0"
            property int loadingCounter: 0
            property var chats: []
            function show(state) {}
            function showChat(userId, userName) { chats = chats.concat([[userId, userName]]) }
        }
    }

    Component {
        id: holderComponent
        Item {
            width: testCase.width
            height: testCase.height
        }
    }

    function test_defaultNotificationBar_data() {
        return [
            {tag: "over the multiplayer view", withView: true, tint: "#2060a0"},
            {tag: "over the game network's item", withView: false, tint: "#f05352"}
        ]
    }

    function test_defaultNotificationBar(data) {
        // The test case itself is not shown: the game's item is made in the window.
        var holder = createTemporaryObject(holderComponent, testCase.parent)
        verify(holder.visible)
        var view = data.withView ? createTemporaryObject(viewItemComponent, holder) : null
        var push = createTemporaryObject(pushComponent, testCase)
        var multiplayer = make({pushItem: push, multiplayerView: view})
        if (!data.withView)
            net.parent = holder
        compare(multiplayer.notificationBar, null)
        push.notificationReceived("Hello from Five", {sender: 5, sender_name: "Five"}, "", [], true)
        var bar = multiplayer.notificationBar
        verify(bar)
        compare(bar.parent, holder)
        verify(Qt.colorEqual(bar.tintColor, data.tint))
        if (data.withView)
            bar.display("Hello from Five", {sender: 5, sender_name: "Five"}, true)
        // Shown across the top of the game.
        tryCompare(bar, "visible", true)
        compare(bar.message, "Hello from Five")
        var topLeft = bar.mapToItem(holder, 0, 0)
        compare(topLeft.x, 0)
        compare(topLeft.y, 0)
        compare(bar.width, holder.width)
        verify(bar.height >= 44)
        // A second notification uses the same bar.
        push.notificationReceived("Again", {sender: 5}, "", [], true)
        compare(multiplayer.notificationBar, bar)
        if (!data.withView)
            return
        mouseClick(bar)
        compare(bar.visible, false)
        compare(view.chats, [[5, "Five"]])
    }
}
