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
    // named "Rival 1" ... on the double. The component meets others through the stand-in of
    // the matchmaking kit, or with `onServer` through the matchmaking server.
    function makeSetup(playerCount, others, onServer) {
        var ids = []
        for (var i = 1; i <= others; ++i) {
            var session = service.addSession("rival-device-" + i)
            service.setUserName(session.id, "Rival " + i)
            ids.push(session.id)
        }
        var network = loggedInNetwork("viewer-device")
        var kit = onServer ? null : createTemporaryObject(kitComponent, testCase)
        var properties = {gameNetworkItem: network, playerCount: playerCount,
                          matchmakingServerAddress: matchmakingServerUrl, appKey: "views-test"}
        if (kit)
            properties.matchmakingKit = kit
        var multiplayer = createTemporaryObject(multiplayerComponent, testCase, properties)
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
        // The invitation brings no name: the sender's is looked up.
        tryCompare(findNamed(rows[0], "nameText"), "text", "Rival 1", 5000)
        clickItem(findNamed(rows[0], "actionButton"))
        compare(setup.view.state, "join")
        tryCompare(setup.multiplayer, "state", "5", 5000)
        compare(setup.multiplayer.room, data.room)
        compare(setup.multiplayer.playerCount, data.playerCount)
    }

    function test_backInRoomLeavesThenBackClicked_data() {
        return [{tag: "matchmaking server", onServer: true}, {tag: "kit stand-in", onServer: false}]
    }

    // Back on the matchmaking screen in a room leaves the game; back again leaves the view.
    function test_backInRoomLeavesThenBackClicked(data) {
        var setup = makeSetup(2, 0, data.onServer)
        var backs = 0
        setup.view.backClicked.connect(function () { ++backs })
        clickItem(findNamed(setup.view, "createGameButton"))
        tryCompare(setup.multiplayer, "state", "5", 5000)
        compare(findNamed(setup.view, "infoText").text,
                "You are the host of the new game.\nWait for other players or press \"Start Game\" to begin.")
        verifyInWindow(findNamed(setup.view, "startGameButton"), "start button")
        var left = []
        setup.multiplayer.gameLeft.connect(function (room, kicked) { left.push([room, kicked]) })
        var room = setup.multiplayer.room
        verify(room !== "")
        clickItem(findNamed(setup.view, "backButton"))
        tryCompare(setup.multiplayer, "state", "0", 5000)
        tryCompare(left, "length", 1, 5000)
        compare(left[0], [room, false])
        compare(backs, 0)
        clickItem(findNamed(setup.view, "backButton"))
        compare(backs, 1)
    }

    // A failed matchmaking says why and offers to try the same request again.
    function test_failedMatchmakingOffersRetry() {
        var setup = makeSetup(2, 0)
        setup.kit.failConnect = true
        compare(findNamed(setup.view, "retryButton").visible, false)
        clickItem(findNamed(setup.view, "joinGameButton"))
        compare(setup.multiplayer.state, "4")
        compare(findNamed(setup.view, "infoText").text, "Failed to join lobby, please try again later")
        compare(findNamed(setup.view, "joinGameButton").visible, false)
        setup.kit.failConnect = false
        clickItem(findNamed(setup.view, "retryButton"))
        compare(setup.multiplayer.state, "5")
        // The second try searched for a room before making one, as "Join Game" does.
        compare(setup.kit.filters.length, 6)
        compare(setup.kit.createdRooms.length, 1)
        compare(findNamed(setup.view, "retryButton").visible, false)
        settle(setup.network)
    }

    // A game lost with the server ends on the matchmaking screen, which says so and offers a
    // new game.
    function test_lostGameShowsTheWayBack() {
        var setup = makeSetup(2, 1)
        clickItem(findNamed(setup.view, "joinGameButton"))
        compare(setup.multiplayer.state, "5")
        setup.kit.addActor(2, setup.ids[0], "Rival 1")
        setup.multiplayer.forceStartGame()
        compare(setup.multiplayer.state, "2")
        setup.view.visible = false
        setup.multiplayer.gameLeft.connect(function () { setup.view.show("match") })
        setup.kit.rejoinRefused = true
        setup.kit.loseConnection()
        compare(setup.multiplayer.state, "0")
        verify(setup.view.visible)
        var notice = findNamed(setup.view, "noticeText")
        verifyInWindow(notice, "notice")
        compare(notice.text, "The connection to the game was lost.")
        clickItem(findNamed(setup.view, "joinGameButton"))
        compare(setup.multiplayer.state, "5")
        compare(notice.visible, false)
        settle(setup.network)
    }

    // Put out of a room by its host: the screen says so; leaving on one's own says nothing.
    function test_putOutOfTheRoom() {
        var setup = makeSetup(3, 0)
        setup.kit.roomToJoin = {name: "their-room", actors: [setup.kit.actor(1, 5, "Host")],
                                props: {leader: 5, allPlayerIdsIncludingAutoOnServer: [5, -2, -3],
                                        playersEnabledOnServer: [true, true, true]}}
        setup.multiplayer.room = "their-room"
        setup.view.show("join")
        compare(setup.multiplayer.state, "5")
        setup.kit.remoteEvent(132, {enabled: false, userId: -2}, 1)
        compare(setup.multiplayer.state, "0")
        var notice = findNamed(setup.view, "noticeText")
        verifyInWindow(notice, "notice")
        compare(notice.text, "You had to leave the game.")
        clickItem(findNamed(setup.view, "createGameButton"))
        compare(setup.multiplayer.state, "5")
        compare(notice.visible, false)
        clickItem(findNamed(setup.view, "backButton"))
        compare(setup.multiplayer.state, "0")
        compare(notice.visible, false)
        settle(setup.network)
    }

    function test_friendsScreen() {
        var setup = makeSetup(2, 1)
        service.makeFriends(setup.network.user.userId, setup.ids[0])
        setup.view.show("friends")
        compare(findNamed(setup.view, "titleText").text, "Friends")
        var rows
        tryVerify(function () { rows = findAllNamed(setup.view.friendsView, "userRow"); return rows.length === 1 }, 5000)
        compare(findNamed(rows[0], "nameText").text, "Rival 1")
        var unfriend = findNamed(rows[0], "actionButton")
        compare(unfriend.text, "Unfriend")
        verify(!findNamed(setup.view.friendsView, "emptyText").visible)
        clickItem(unfriend)
        tryVerify(function () { return findAllNamed(setup.view.friendsView, "userRow").length === 0 }, 5000)
        compare(service.friendStatus(setup.network.user.userId, setup.ids[0]), "")
        // The empty list says so.
        var empty = findNamed(setup.view.friendsView, "emptyText")
        tryCompare(empty, "visible", true, 5000)
        compare(empty.text, "You have no friends yet. Press \"+\" to find players.")
        verifyInWindow(empty, "empty friends text")
        // "+" opens the user search; back returns to the friends.
        clickItem(findNamed(setup.view, "addFriendsButton"))
        compare(setup.view.state, "addFriends")
        compare(findNamed(setup.view, "titleText").text, "Add Friends")
        clickItem(findNamed(setup.view, "backButton"))
        compare(setup.view.state, "friends")
    }

    function test_addFriendAsksForAnIntroduction() {
        var setup = makeSetup(2, 1)
        setup.view.show("addFriends")
        testCase.textInputAnswer = [true, "Hi, let us play"]
        var field = findNamed(setup.view.addFriendsView, "searchField")
        field.text = "Rival"
        clickItem(findNamed(setup.view.addFriendsView, "searchButton"))
        var rows
        tryVerify(function () { rows = findAllNamed(setup.view.addFriendsView, "userRow"); return rows.length === 1 }, 5000)
        clickItem(rows[0])
        tryCompare(testCase.textInputs, "length", 1, 5000)
        compare(testCase.textInputs[0],
                "Send Friend Request: Introduce yourself and why you want to become friends:")
        tryVerify(function () {
            return service.friendStatus(setup.network.user.userId, setup.ids[0]) !== ""
        }, 5000)
        settle(setup.network)
    }

    function test_inboxOpensTheChat() {
        var setup = makeSetup(2, 1)
        service.addMessage({sender_id: setup.ids[0], receiver_id: setup.network.user.userId,
                            type: "text", message: {text: "<b>hi</b>"}})
        setup.view.show("inbox")
        compare(findNamed(setup.view, "titleText").text, "Home")
        var rows
        tryVerify(function () { rows = findAllNamed(setup.view.inboxView, "userRow"); return rows.length === 1 }, 5000)
        compare(findNamed(rows[0], "nameText").text, "Rival 1")
        verifyInWindow(rows[0], "conversation")
        clickItem(rows[0])
        compare(setup.view.state, "chat")
        compare(findNamed(setup.view, "titleText").text, "Inbox")
        compare(findNamed(setup.view, "chatPartnerName").text, "Rival 1")
        var texts
        tryVerify(function () { texts = findAllNamed(setup.view.chatView, "messageText"); return texts.length === 1 }, 5000)
        compare(texts[0].text, "<b>hi</b>")
        settle(setup.network)
        clickItem(findNamed(setup.view, "backButton"))
        compare(setup.view.state, "inbox")
    }

    // Local yesterday at 10:00 plus `minutes`, as the service's UTC text.
    function yesterdayAt(minutes) {
        var day = new Date()
        day.setDate(day.getDate() - 1)
        day.setHours(10, minutes, 0, 0)
        return day.toISOString()
    }

    // The inbox tells the date of each conversation's last message and its unread messages;
    // the chat with one user shows his messages and the local user's own, nothing of a third
    // user, and reading it leaves nothing unread.
    function test_chatWithOneUser() {
        var setup = makeSetup(2, 2)
        var me = setup.network.user.userId
        var rival = setup.ids[0]
        var third = setup.ids[1]
        service.addMessage({sender_id: rival, receiver_id: me, type: "text",
                            message: {text: "A game?"}, created_at: yesterdayAt(0)})
        service.addMessage({sender_id: me, receiver_id: rival, type: "text",
                            message: {text: "Sure"}, created_at: yesterdayAt(1)})
        service.addMessage({sender_id: rival, receiver_id: me, type: "text",
                            message: {text: "Now?"}, created_at: yesterdayAt(2)})
        service.addMessage({sender_id: third, receiver_id: me, type: "friend_request",
                            message: {text: "I am Rival 2"}, created_at: yesterdayAt(3)})
        service.addMessage({sender_id: me, receiver_id: third, type: "text",
                            message: {text: "Who are you?"}, created_at: yesterdayAt(4)})
        setup.view.show("inbox")
        var rows
        tryVerify(function () { rows = findAllNamed(setup.view.inboxView, "userRow"); return rows.length === 2 }, 5000)
        rows.sort(function (a, b) { return a.mapToItem(null, 0, 0).y - b.mapToItem(null, 0, 0).y })
        compare(rows.map(function (row) { return findNamed(row, "nameText").text + ": "
                                                 + findNamed(row, "detailText").text }),
                ["Rival 2: Yesterday\n1 unread", "Rival 1: Yesterday\n2 unread"])
        rows.forEach(function (row) { verifyInWindow(findNamed(row, "detailText"), "inbox row detail") })

        clickItem(rows[1])
        compare(setup.view.state, "chat")
        var texts
        tryVerify(function () { texts = findAllNamed(setup.view.chatView, "messageText"); return texts.length === 3 }, 5000)
        compare(texts.map(function (text) { return text.text }), ["A game?", "Sure", "Now?"])
        // The own message stands on the right, the other user's on the left.
        var left = texts[0].parent.mapToItem(null, 0, 0).x
        var right = texts[1].parent.mapToItem(null, 0, 0).x
        verify(right > left, right + " > " + left)
        texts.forEach(function (text) { verifyInWindow(text, text.text) })

        // A list with the third user's messages in it still shows only this conversation.
        setup.view.chatView.__received([
            {id: 101, sender_id: rival, receiver_id: me, type: "text", message: {text: "A game?"},
             created_at: yesterdayAt(0), read: true},
            {id: 102, sender_id: third, receiver_id: me, type: "friend_request", state: "requested",
             message: {text: "I am Rival 2"}, created_at: yesterdayAt(3), read: true},
            {id: 103, sender_id: me, receiver_id: third, type: "text", message: {text: "Who are you?"},
             created_at: yesterdayAt(4), read: true}])
        tryVerify(function () { return findAllNamed(setup.view.chatView, "messageText").length === 1 }, 5000)
        compare(findAllNamed(setup.view.chatView, "messageText")[0].text, "A game?")
        compare(findAllNamed(setup.view.chatView, "chatAction"), [])

        // Opening the chat read its messages.
        settle(setup.network)
        clickItem(findNamed(setup.view, "backButton"))
        compare(setup.view.state, "inbox")
        tryVerify(function () {
            rows = findAllNamed(setup.view.inboxView, "userRow").filter(function (row) {
                return findNamed(row, "nameText").text === "Rival 1"
            })
            return rows.length === 1 && findNamed(rows[0], "detailText").text === "Yesterday"
        }, 5000)
        settle(setup.network)
    }

    // A chat invitation's "Play" joins its room with its player count.
    function test_playFromTheChat() {
        var setup = makeSetup(2, 1)
        service.addMessage({sender_id: setup.ids[0], receiver_id: setup.network.user.userId,
                            type: "invite", message: {room: "chat-room", inviteText: "Join me",
                                                      additionalData: {playerCount: 3}}})
        setup.kit.roomToJoin = {name: "chat-room", props: {}, actors: []}
        setup.view.showChat(setup.ids[0], "Rival 1")
        var texts
        tryVerify(function () { texts = findAllNamed(setup.view.chatView, "messageText"); return texts.length === 1 }, 5000)
        compare(texts[0].text, "Join me")
        var play = findAllNamed(setup.view.chatView, "chatAction")
        compare(play.length, 1)
        compare(play[0].text, "Play")
        clickItem(play[0])
        tryCompare(setup.multiplayer, "state", "5", 5000)
        compare(setup.multiplayer.room, "chat-room")
        compare(setup.multiplayer.playerCount, 3)
        settle(setup.network)
    }

    function test_notifications_data() {
        return [
            {tag: "bar, chat closed", chatWith: 0, inActiveUser: false, shown: true},
            {tag: "bar, chat with the sender open", chatWith: 1, inActiveUser: false, shown: false},
            {tag: "bar, chat open, shown anyway", chatWith: 1, inActiveUser: true, shown: true}
        ]
    }

    function test_notifications(data) {
        var setup = makeSetup(2, 1)
        var bar = createTemporaryObject(barComponent, testCase)
        setup.multiplayer.notificationBar = bar
        setup.multiplayer.displayNotificationInActiveUser = data.inActiveUser
        if (data.chatWith)
            setup.view.showChat(setup.ids[0], "Rival 1")
        setup.multiplayer.notificationReceived("Rival 1: hi", {sender: setup.ids[0], sender_name: "Rival 1"}, true)
        compare(bar.visible, data.shown)
        if (data.shown)
            compare(bar.message, "Rival 1: hi")
        settle(setup.network)
    }

    function test_notificationWithoutBarOpensTheChat() {
        var setup = makeSetup(2, 1)
        setup.multiplayer.notificationReceived("hi", {sender: setup.ids[0], sender_name: "Rival 1"}, true)
        compare(setup.view.state, "chat")
        compare(setup.view.chatView.userId, setup.ids[0])
        compare(findNamed(setup.view, "chatPartnerName").text, "Rival 1")
        settle(setup.network)
    }

    Component {
        id: barComponent
        NotificationBar {}
    }

    function test_showMoreLoadsTheNextPage() {
        var setup = makeSetup(2, 32)
        var selector = setup.view.friendsSelectorView
        setup.view.show("friendsSelector")
        findNamed(selector, "searchField").text = "Rival"
        clickItem(findNamed(selector, "searchButton"))
        tryVerify(function () { return selector.users.length === 30 }, 5000)
        var list = findNamed(selector, "userList")
        list.positionViewAtEnd()
        var more
        tryVerify(function () { more = findNamed(list, "showMoreButton"); return !!more && more.visible }, 5000)
        clickItem(more)
        tryVerify(function () { return selector.users.length === 32 }, 5000)
        settle(setup.network)
        list.positionViewAtEnd()
        waitForItemPolished(list)
        verify(!findNamed(list, "showMoreButton").visible)
    }

    // With single selection a tap puts the user into the slot after the given one at once.
    function test_singleSelection() {
        var setup = makeSetup(3, 2)
        var selector = setup.view.friendsSelectorView
        selector.singleSelection = true
        selector.singleEntry = 1
        setup.view.show("friendsSelector")
        findNamed(selector, "searchField").text = "Rival"
        clickItem(findNamed(selector, "searchButton"))
        var rows
        tryVerify(function () { rows = userRows(setup.view); return rows.length === 2 }, 5000)
        var name = rows[0].name
        clickItem(rows[0])
        compare(setup.view.state, "match")
        var players = setup.multiplayer.players
        verify(players[2].invited)
        compare(players[2].name, name)
        verify(!players[1].invited)
    }

    function test_inboxRefreshWaitsForTheAnswer() {
        var setup = makeSetup(2, 1)
        setup.view.show("inbox")
        service.clearReceived()
        setup.view.inboxView.refresh()
        setup.view.inboxView.refresh()
        settle(setup.network)
        compare(service.receivedActions().filter(function (a) { return a === "inbox" }).length, 1)
        setup.view.inboxView.refresh()
        settle(setup.network)
        compare(service.receivedActions().filter(function (a) { return a === "inbox" }).length, 2)
    }


    // Before a game, tapping a free slot opens the player selection; in a room it does not.
    function test_tapOnAFreeSlot() {
        var setup = makeSetup(2, 0)
        clickItem(findNamed(setup.view, "slotBadge1"))
        compare(setup.view.state, "friendsSelector")
        setup.view.show("match")
        clickItem(findNamed(setup.view, "createGameButton"))
        tryCompare(setup.multiplayer, "state", "5", 5000)
        clickItem(findNamed(setup.view, "slotBadge1"))
        compare(setup.view.state, "match")
    }
}
