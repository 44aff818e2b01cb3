import QtQuick 2.12
import QtTest 1.2
import Orvix 2.0

// The multiplayer screens: the frame and its back button, the matchmaking screen, the chat
// and the notification bar, driven through the window like a player.
MultiplayerViewsTestCase {
    id: testCase
    name: "MultiplayerViews"

    // A multiplayer component's surface as the screens use it, for the screens that need no
    // room.
    Component {
        id: standInMultiplayerComponent
        QtObject {
            property string state: "0"
            property int playerCount: 2
            property string room: ""
            property bool initialized: false
            property bool amLeader: false
            property var players: []
            property bool enableLateJoin: false
            property bool handleNotificationInternal: true
            property var notificationBar: null
            property bool displayNotificationInActiveUser: false
            property var calls: []
            signal notificationReceived(var message, var additionalData, bool isActive)
            signal initFailed(string reason)
            function record(name) { calls = calls.concat([name]) }
            function createGame() { record("createGame") }
            function joinGame() { record("joinGame") }
            function joinOrCreateGame() { record("joinOrCreateGame") }
            function leaveGame() { record("leaveGame"); state = "0" }
            function invitePlayers(list) { record("invitePlayers " + JSON.stringify(list)) }
            function clearInvites() { record("clearInvites") }
            function forceStartGame() { record("forceStartGame") }
        }
    }

    Component {
        id: viewComponent
        OrvixMultiplayerView {}
    }

    Component {
        id: barComponent
        NotificationBar {}
    }

    function makeView(network, multiplayer) {
        var view = createTemporaryObject(viewComponent, testCase,
                                         {gameNetworkItem: network, multiplayerItem: multiplayer})
        verify(view)
        return view
    }

    function test_matchmakingScreen() {
        var multiplayer = createTemporaryObject(standInMultiplayerComponent, testCase)
        var view = makeView(null, multiplayer)
        compare(view.title, "Matchmaking")
        compare(findNamed(view, "titleText").text, "Matchmaking")
        compare(findNamed(view, "infoText").text, "Please select the Players you want to play with.")
        for (var name of ["backButton", "createGameButton", "joinGameButton", "playersButton"])
            verifyInWindow(findNamed(view, name), name)
        verify(!findNamed(view, "startGameButton").visible)
        // Shown while not initialized: the selection and the invitations are emptied.
        compare(multiplayer.calls, ["clearInvites"])
        clickItem(findNamed(view, "createGameButton"))
        compare(multiplayer.calls, ["clearInvites", "createGame"])

        multiplayer.state = "5"
        multiplayer.amLeader = true
        compare(findNamed(view, "infoText").text,
                "You are the host of the new game.\nWait for other players or press \"Start Game\" to begin.")
        clickItem(findNamed(view, "startGameButton"))
        compare(multiplayer.calls[2], "forceStartGame")
        multiplayer.amLeader = false
        compare(findNamed(view, "infoText").text, "Waiting for the host to start the game.")
        multiplayer.state = "4"
        multiplayer.initFailed("Failed to make match, please try again later")
        compare(findNamed(view, "infoText").text, "Failed to make match, please try again later")
    }

    function test_loadingIndicator() {
        var view = makeView(null, null)
        var indicator = findNamed(view, "loadingIndicator")
        verify(!indicator.visible)
        view.loadingCounter = 1
        verifyInWindow(indicator, "loading indicator")
        // A count written below 0 is set to 0, with a warning.
        ignoreWarning("MultiplayerView: loadingCounter -2 is below 0; set to 0")
        view.loadingCounter -= 3
        compare(view.loadingCounter, 0)
        verify(!indicator.visible)
        compare(qmlWarnings.messages().length, 1)
        qmlWarnings.clear()
    }

    function test_backInOwnScreens_data() {
        return [
            {tag: "add friends", from: "addFriends", to: "friends"},
            {tag: "chat", from: "chat", to: "inbox"}
        ]
    }

    function test_backInOwnScreens(data) {
        var multiplayer = createTemporaryObject(standInMultiplayerComponent, testCase)
        var view = makeView(null, multiplayer)
        var backs = 0
        view.backClicked.connect(function () { ++backs })
        view.show(data.from)
        clickItem(findNamed(view, "backButton"))
        compare(view.state, data.to)
        compare(backs, 0)
    }

    function test_titles_data() {
        return [
            {tag: "match", state: "match", title: "Matchmaking"},
            {tag: "friendsSelector", state: "friendsSelector", title: "Select Players to Invite"},
            {tag: "invites", state: "invites", title: "Invites"},
            {tag: "friends", state: "friends", title: "Friends"},
            {tag: "addFriends", state: "addFriends", title: "Add Friends"},
            {tag: "inbox", state: "inbox", title: "Home"},
            {tag: "chat", state: "chat", title: "Inbox"}
        ]
    }

    function test_titles(data) {
        var view = makeView(null, null)
        var shown = 0
        view.showCalled.connect(function () { ++shown })
        view.show(data.state)
        compare(shown, 1)
        compare(findNamed(view, "titleText").text, data.title)
        verifyInWindow(findNamed(view, "titleText"), "title")
    }

    // Texts of other players never render as rich text: markup is shown as it was typed.
    function test_chatShowsPlainText() {
        var alice = loggedInNetwork("alice-device")
        var bob = loggedInNetwork("bob-device")
        var markup = "<b>bold</b> <a href=\"http://example.invalid\">link</a> <img src=\"x.png\">"
        alice.api.sendTextMessage([bob.user.userId], markup)
        settle(alice)
        var view = makeView(bob, null)
        view.showChat(alice.user.userId, "<i>Alice</i>")
        var texts
        tryVerify(function () {
            texts = findAllNamed(view, "messageText")
            return texts.length === 1
        }, 5000)
        compare(texts[0].text, markup)
        compare(texts[0].textFormat, Text.PlainText)
        compare(findNamed(view, "chatPartnerName").text, "<i>Alice</i>")
        compare(findNamed(view, "chatPartnerName").textFormat, Text.PlainText)
        verifyInWindow(texts[0], "message")
    }

    function test_chatSendAndFailedSend() {
        var alice = loggedInNetwork("alice-device")
        var bob = loggedInNetwork("bob-device")
        alice.api.sendTextMessage([bob.user.userId], "hello")
        settle(alice)
        var view = makeView(bob, null)
        view.showChat(alice.user.userId, "Alice")
        tryCompare(view.chatView, "loaded", true, 5000)
        settle(bob)
        verify(view.chatView.send("first"))
        settle(bob)
        // The second send fails while the third still waits for its answer.
        service.injectFault("error", {code: 20, message: "refused"})
        verify(view.chatView.send("second"))
        verify(view.chatView.send("third"))
        compare(view.chatView.tempMessages.length, 3)
        settle(bob)
        compare(view.chatView.tempMessages.map(function (m) { return [m.text, m.approved] }),
                [["first", true], ["third", true]])
        // Nothing is sent before the chat has loaded, nor an empty text.
        verify(!view.chatView.send("  "))
        var texts = view.chatView.rows.map(function (row) { return row.text })
        verify(texts.indexOf("second") < 0, JSON.stringify(texts))
        verify(texts.indexOf("first") >= 0 && texts.indexOf("third") >= 0, JSON.stringify(texts))
    }

    function test_notificationBar() {
        var bar = createTemporaryObject(barComponent, testCase, {duration: 200})
        var dismissed = []
        bar.dismiss.connect(function (message, data) { dismissed.push([message, data.sender]) })
        verify(!bar.visible)
        bar.display("<b>Bob</b>: hi", {sender: 7}, true)
        verifyInWindow(bar, "bar")
        compare(bar.textItem.text, "<b>Bob</b>: hi")
        compare(bar.textItem.textFormat, Text.PlainText)
        compare(bar.width, testCase.width)
        compare(bar.y, 0)
        mouseClick(bar, bar.width / 2, bar.height / 2)
        verify(!bar.visible)
        compare(dismissed, [["<b>Bob</b>: hi", 7]])
        bar.display("again", {}, false)
        verify(bar.visible)
        tryCompare(bar, "visible", false, 20000)
    }
}
