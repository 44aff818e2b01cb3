import QtQuick 2.12
import QtTest 1.2
import Orvix 2.0
import "../orvixmultiplayer"

// The screens with the real multiplayer component (on the in-process stand-in of the
// matchmaking kit) and the real game network on the service double: the player selection,
// the invitations and the back button in a room.
MultiplayerViewsTestCase {
    id: testCase
    name: "MultiplayerScreens"

    Component {
        id: kitComponent
        FakeMatchmakingKit {}
    }

    Component {
        id: multiplayerComponent
        OrvixMultiplayer {}
    }

    Component {
        id: viewComponent
        OrvixMultiplayerView {}
    }

    // A viewer on the double with its multiplayer component and view, and `others` more users
    // named "Rival 1" ... on the double.
    function makeSetup(playerCount, others) {
        var ids = []
        for (var i = 1; i <= others; ++i) {
            var session = service.addSession("rival-device-" + i)
            service.setUserName(session.id, "Rival " + i)
            ids.push(session.id)
        }
        var network = loggedInNetwork("viewer-device")
        var kit = createTemporaryObject(kitComponent, testCase)
        var multiplayer = createTemporaryObject(multiplayerComponent, testCase,
                {matchmakingKit: kit, gameNetworkItem: network, playerCount: playerCount})
        var view = createTemporaryObject(viewComponent, testCase,
                {gameNetworkItem: network, multiplayerItem: multiplayer})
        multiplayer.multiplayerView = view
        verify(multiplayer && view)
        return {network: network, kit: kit, multiplayer: multiplayer, view: view, ids: ids}
    }

    // The rows of the player selection, top to bottom.
    function userRows(view) {
        return findAllNamed(view.friendsSelectorView, "userRow").sort(function (a, b) {
            return a.mapToItem(null, 0, 0).y - b.mapToItem(null, 0, 0).y
        })
    }

    function test_fourthPickInFourSlotsIsRefused() {
        var setup = makeSetup(4, 4)
        var view = setup.view
        clickItem(findNamed(view, "playersButton"))
        compare(view.state, "friendsSelector")
        compare(findNamed(view, "headline").text, "Invite up to 3 players to play with you.")
        compare(findNamed(view.friendsSelectorView, "selectionText").text,
                "No players selected. Search for players above or use the auto matching.")
        var field = findNamed(view.friendsSelectorView, "searchField")
        field.text = "Rival"
        clickItem(findNamed(view.friendsSelectorView, "searchButton"))
        tryVerify(function () { return view.friendsSelectorView.users.length === 4 }, 5000)
        var rows
        tryVerify(function () { rows = userRows(view); return rows.length === 4 }, 5000)
        compare(findNamed(view.friendsSelectorView, "selectionText").text,
                "No players selected. Click on a player to invite for this match.")
        for (var i = 0; i < 4; ++i)
            clickItem(rows[i])
        // Three picks were taken; the fourth was refused.
        compare(view.friendsSelectorView.getSelected().map(function (e) { return e.name }),
                [rows[0].name, rows[1].name, rows[2].name])
        verify(rows[0].highlighted && rows[2].highlighted)
        verify(!rows[3].highlighted)
        // A tap on a picked player drops him; then the fourth may be picked.
        clickItem(rows[1])
        clickItem(rows[3])
        compare(view.friendsSelectorView.getSelected().map(function (e) { return e.name }),
                [rows[0].name, rows[2].name, rows[3].name])

        // Back invites the picked players into the slots and returns to matchmaking.
        clickItem(findNamed(view, "backButton"))
        compare(view.state, "match")
        var players = setup.multiplayer.players
        compare(players.length, 4)
        verify(players[1].invited && players[2].invited && players[3].invited)
        // With an invited second slot there is no random join.
        verify(!findNamed(view, "joinGameButton").visible)
        compare(findAllNamed(view, "slotBadge").length, 4)
        for (var badge of findAllNamed(view, "slotBadge"))
            verifyInWindow(badge, badge.objectName)
    }

    function test_localUserCannotBePicked() {
        var setup = makeSetup(2, 0)
        var selector = setup.view.friendsSelectorView
        setup.view.show("friendsSelector")
        compare(findNamed(setup.view, "headline").text, "Invite a player to play with you.")
        verify(!selector.toggle({id: setup.network.user.userId, screen_name: "me"}))
        compare(selector.getSelected(), [])
    }

    function test_acceptInvitation_data() {
        return [
            {tag: "without additionalData", message: {room: "room-a", inviteText: "Play?"},
                room: "room-a", playerCount: 4},
            {tag: "with a player count", message: {room: "room-b", inviteText: "Three of us?",
                additionalData: {playerCount: 3}}, room: "room-b", playerCount: 3}
        ]
    }

    function test_acceptInvitation(data) {
        var setup = makeSetup(4, 1)
        service.addMessage({sender_id: setup.ids[0], receiver_id: setup.network.user.userId,
                            type: "invite", message: data.message})
        // The invitation's room exists at the matchmaking server.
        setup.kit.roomToJoin = {name: data.room, props: {}, actors: []}
        setup.view.show("invites")
        var rows
        tryVerify(function () { rows = findAllNamed(setup.view.invitesView, "userRow"); return rows.length === 1 }, 5000)
        compare(findNamed(rows[0], "detailText").text, data.message.inviteText)
        clickItem(findNamed(rows[0], "actionButton"))
        compare(setup.view.state, "join")
        tryCompare(setup.multiplayer, "state", "5", 5000)
        compare(setup.multiplayer.room, data.room)
        compare(setup.multiplayer.playerCount, data.playerCount)
    }

    // Back on the matchmaking screen in a room leaves the game; back again leaves the view.
    function test_backInRoomLeavesThenBackClicked() {
        var setup = makeSetup(2, 0)
        var backs = 0
        setup.view.backClicked.connect(function () { ++backs })
        clickItem(findNamed(setup.view, "createGameButton"))
        tryCompare(setup.multiplayer, "state", "5", 5000)
        compare(findNamed(setup.view, "infoText").text,
                "You are the host of the new game.\nWait for other players or press \"Start Game\" to begin.")
        verifyInWindow(findNamed(setup.view, "startGameButton"), "start button")
        clickItem(findNamed(setup.view, "backButton"))
        tryCompare(setup.multiplayer, "state", "0", 5000)
        compare(backs, 0)
        clickItem(findNamed(setup.view, "backButton"))
        compare(backs, 1)
    }
}
