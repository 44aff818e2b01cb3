import QtQuick 2.12
import QtTest 1.2
import Orvix 2.0
import OrvixApps 1.0
import "../orvixgamenetwork"

// The social view on the game network service double: its pages opened by clicks as a player
// would, with the data of the service, and the rules for what other players send.
GameNetworkTestCase {
    id: testCase
    name: "SocialView"
    width: 480
    height: 800

    Component {
        id: viewComponent
        Item {
            id: frame
            property alias view: socialView
            property alias highscoresButton: highscoresButton
            property alias inboxButton: inboxButton
            width: testCase.width
            height: testCase.height

            Row {
                id: bar
                height: 48
                AppButton {
                    id: highscoresButton
                    text: "Highscores"
                    onClicked: socialView.pushLeaderboardPage()
                }
                AppButton {
                    id: inboxButton
                    text: "Inbox"
                    onClicked: socialView.pushInboxPage()
                }
            }

            SocialView {
                id: socialView
                anchors.top: bar.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
            }
        }
    }

    // Another player: logs in on his own device, does `work` with his network, and leaves.
    // The local user logs in afterwards and gets the next user id.
    function otherPlayer(name, work) {
        var other = loggedInNetwork({"user.deviceId": "device-" + name, clearAllUserDataAtStartup: true})
        other.updateUserName(name)
        settle(other)
        if (work)
            work(other)
        settle(other)
        var id = other.user.userId
        other.destroy()
        wait(0)
        return id
    }

    function localNetwork() {
        var network = loggedInNetwork({"user.deviceId": "device-local", clearAllUserDataAtStartup: true})
        network.updateUserName("Lou")
        settle(network)
        service.clearReceived()
        return network
    }

    function makeView(network) {
        // A test case is not shown: the view goes onto the window's content.
        var frame = createTemporaryObject(viewComponent, testCase.parent)
        verify(frame)
        frame.view.gameNetworkItem = network
        return frame
    }

    function find(item, objectName) {
        if (!item)
            return null
        if (item.objectName === objectName && item.visible)
            return item
        var children = item.children
        for (var i = 0; i < children.length; ++i) {
            var found = find(children[i], objectName)
            if (found)
                return found
        }
        if (item.contentItem && item.contentItem !== item) {
            found = find(item.contentItem, objectName)
            if (found)
                return found
        }
        return null
    }

    function findAll(item, objectName, list) {
        list = list || []
        if (!item)
            return list
        if (item.objectName === objectName && item.visible)
            list.push(item)
        for (var i = 0; i < item.children.length; ++i)
            findAll(item.children[i], objectName, list)
        return list
    }

    // The item lies inside the window, with a size.
    function verifyInWindow(item) {
        var topLeft = item.mapToItem(null, 0, 0)
        verify(item.width > 0 && item.height > 0, item + " has no size")
        verify(topLeft.x >= 0 && topLeft.y >= 0, item + " starts outside the window")
        verify(topLeft.x + item.width <= testCase.width + 0.5
               && topLeft.y + item.height <= testCase.height + 0.5,
               item + " ends outside the window")
    }

    function waitForPage(view, title) {
        tryVerify(function () {
            return view.currentPage && view.currentPage.title === title && !view.transitioning
        }, 3000, "page " + title)
        // Positioners lay out before the next frame is drawn.
        waitForRendering(view.currentPage, 1000)
        return view.currentPage
    }

    function texts(items) {
        return items.map(function (item) { return item.text })
    }

    function test_profileOfTheLocalUser() {
        var network = localNetwork()
        var frame = makeView(network)
        var page = waitForPage(frame.view, "User Profile")
        verify(page.isLocalUser)
        var name = find(page, "profileUserName")
        compare(name.text, "Lou")
        verifyInWindow(name)
        verifyInWindow(find(page, "changeNameButton"))
        verify(find(page, "synchronizeButton"))
        verify(find(page, "deleteAccountButton"))
        verify(find(page, "countryText"))
        // Nothing of another user's profile.
        compare(find(page, "sendMessageButton"), null)
        // The picture shows the placeholder: the user has none.
        verify(!find(page, "profileUserImage").pictureShown)

        // Synchronize asks the service again.
        var synchronize = find(page, "synchronizeButton")
        verifyInWindow(synchronize)
        var clicks = 0
        synchronize.clicked.connect(function () { ++clicks })
        mouseClick(synchronize)
        compare(clicks, 1)
        tryVerify(function () { return actions().indexOf("get_user_scores") !== -1 }, 3000,
                  JSON.stringify(actions()))
    }

    // Another player's chat messages: shown oldest first as plain text, a message sent by the
    // local user appears at once and stays once the service has it.
    function test_chatWithAnotherPlayer() {
        var localId = 0
        var otherId = otherPlayer("Bea", function (other) {
            // The local user will be the next user of the service.
            var next = other.user.userId + 1
            other.api.sendTextMessage([next], "Hello <b>Lou</b> <img src=\"https://x.example/a.png\">")
            other.api.sendTextMessage([next], "Are you there?")
        })
        var network = localNetwork()
        localId = network.user.userId
        compare(localId, otherId + 1)
        var frame = makeView(network)
        waitForPage(frame.view, "User Profile")

        // Bea's profile, then "Send Message".
        frame.view.pushProfilePage({id: otherId, screen_name: "Bea"})
        var profile = waitForPage(frame.view, "User Profile")
        verify(!profile.isLocalUser)
        compare(find(profile, "profileUserName").text, "Bea")
        compare(find(profile, "changeNameButton"), null)
        var sendMessage = find(profile, "sendMessageButton")
        verifyInWindow(sendMessage)
        mouseClick(sendMessage)

        var chat = waitForPage(frame.view, "Bea")
        tryVerify(function () { return findAll(chat, "messageText").length === 2 }, 3000)
        var shown = findAll(chat, "messageText")
        compare(texts(shown), ["Hello <b>Lou</b> <img src=\"https://x.example/a.png\">",
                               "Are you there?"])
        shown.forEach(function (text) {
            compare(text.textFormat, Text.PlainText)
            verifyInWindow(text)
        })
        // The unread messages are marked read.
        tryVerify(function () { return actions().indexOf("mark_messages_read") !== -1 }, 3000)

        // Sending: the message shows at once, then stays as the service's.
        var field = find(chat, "chatTextField")
        mouseClick(field)
        keyClick("H")
        keyClick("i")
        mouseClick(find(chat, "chatSendButton"))
        compare(field.text, "")
        tryVerify(function () { return texts(findAll(chat, "messageText")).indexOf("Hi") !== -1 }, 1000)
        tryVerify(function () { return chat.chatMessages[chat.chatMessages.length - 1].approved }, 3000)
        chat.refreshMessages()
        tryVerify(function () {
            var all = chat.chatMessages
            return all.length === 3 && all[2].text === "Hi" && all[2].author === "me" && all[2].approved
        }, 3000)
    }

    // A send the service refuses takes away exactly that message, even with a later one still
    // waiting for its answer.
    function test_failedSendRemovesItsMessage() {
        var otherId = otherPlayer("Cy")
        var network = localNetwork()
        var frame = makeView(network)
        waitForPage(frame.view, "User Profile")
        var chat = frame.view.pushChatPage({id: otherId, screen_name: "Cy"})
        waitForPage(frame.view, "Cy")
        tryVerify(function () { return frame.view.readCacheProperty(frame.view.getChatCacheKey(otherId),
                                                                    "lastValidMessageId") !== undefined }, 3000)
        service.injectFault("error", {code: 50, message: "refused"})
        service.injectFault("delay", {ms: 300})
        verify(chat.sendMessage("first"))
        verify(chat.sendMessage("second"))
        compare(chat.chatMessages.map(function (m) { return m.text }), ["first", "second"])
        tryVerify(function () { return chat.chatMessages.length === 1 }, 3000)
        compare(chat.chatMessages[0].text, "second")
        tryVerify(function () { return chat.chatMessages[0].approved }, 3000)
        // Nothing is sent for an empty text.
        verify(!chat.sendMessage(""))
    }

    // Before the chat has loaded, nothing is sent.
    function test_noSendBeforeLoad() {
        var network = localNetwork()
        var frame = makeView(network)
        waitForPage(frame.view, "User Profile")
        network.pauseRequests = true
        var chat = frame.view.pushChatPage({id: 999, screen_name: "Nobody"})
        waitForPage(frame.view, "Nobody")
        verify(!chat.sendMessage("too early"))
        compare(chat.chatMessages.length, 0)
        network.pauseRequests = false
    }

    function test_pushChatPageWithoutUser() {
        var network = localNetwork()
        var frame = makeView(network)
        waitForPage(frame.view, "User Profile")
        ignoreWarning("SocialView: pushChatPage() needs a user; no chat is opened")
        compare(frame.view.pushChatPage(null), null)
        compare(frame.view.depth, 1)
    }

    // Pictures of other players load only over https from the service's address; anything
    // else, and a picture that fails, shows the placeholder.
    function test_otherPlayersPictures_data() {
        return [
            {tag: "foreign host", url: "https://tracker.example.net/p.png"},
            {tag: "plain http on the service", url: service.hostingUrl.replace("api/", "") + "p.png"},
            {tag: "local file", url: "file:///etc/hostname"},
        ]
    }

    function test_otherPlayersPictures(data) {
        var network = localNetwork()
        var frame = makeView(network)
        waitForPage(frame.view, "User Profile")
        var profile = frame.view.pushProfilePage({id: 77, screen_name: "Dee", profile_picture: data.url})
        waitForPage(frame.view, "User Profile")
        var image = find(profile, "profileUserImage")
        compare(image.source, data.url)
        verify(!image.pictureAllowed)
        verify(!image.pictureShown)
        verifyInWindow(image)
    }

    function test_requestCounter() {
        var network = localNetwork()
        var frame = makeView(network)
        waitForPage(frame.view, "User Profile")
        service.injectFault("delay", {ms: 300})
        network.api.getFriendCount()
        tryCompare(frame.view, "isLoading", true, 1000)
        tryCompare(frame.view, "isLoading", false, 3000)
        // A request without an answer: the counter goes back to 0, not below.
        service.reachable = false
        network.api.getFriendCount()
        tryCompare(network, "connectionError", true, 5000)
        settle(network)
        compare(frame.view.__requestCounter, 0)
        verify(!frame.view.isLoading)
        service.reachable = true
    }

    function test_cache() {
        var network = localNetwork()
        var frame = makeView(network)
        var view = frame.view
        compare(view.getLeaderboardCacheKey("board", 168, true), "leaderboard;board;168;true")
        compare(view.getChatCacheKey(12), "chat;12")
        compare(view.readCacheProperty("chat;12", "cachedMessages"), undefined)
        view.storeCacheProperty("chat;12", "cachedMessages", [1, 2])
        view.storeCacheProperty("chat;12", "lastValidMessageId", 7)
        compare(view.readCacheProperty("chat;12", "cachedMessages"), [1, 2])
        compare(view.readCacheProperty("chat;12", "lastValidMessageId"), 7)
        compare(view.readCacheProperty("chat;13", "lastValidMessageId"), undefined)
    }
}
