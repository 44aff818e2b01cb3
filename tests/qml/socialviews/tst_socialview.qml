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

    // The platform's dialogs: each asked box is recorded and answered by the test; the keychain
    // keeps its values in memory.
    QtObject {
        id: dialogs
        property var asked: []
        property var values: ({})
        signal messageBoxFinished(bool accepted)
        signal textInputFinished(bool accepted, string enteredText)
        function displayMessageBox(title, text) { asked = asked.concat([title + ": " + text]) }
        function displayTextInput(title, description, placeholder, text) {
            asked = asked.concat([title + ": " + description + " [" + text + "]"])
        }
        function setKeychainValue(identifier, value) { values[identifier] = value }
        function getKeychainValue(identifier) {
            return values[identifier] === undefined ? "" : values[identifier]
        }
        function clearKeychainValue(identifier) { delete values[identifier] }
    }

    function initTestCase() {
        zentoTest.setNativeUtils(dialogs)
        // Pages change at once: the pages are tested here, not the stack's animation.
        Theme.stackViewTransitionDuration = 1
    }

    function cleanupTestCase() {
        Theme.reset()
        zentoTest.setNativeUtils(null)
    }

    Component {
        id: customRows
        SocialUserDelegate {
            objectName: "customRow"
            rightText: "#" + socialUser.userId + " " + socialUser.nickName
        }
    }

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
        frame.view.multiplayerItem = multiplayerStandIn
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
        }, 20000, "page " + title)
        // Positioners lay out before the next frame is drawn.
        waitForRendering(view.currentPage, 100)
        return view.currentPage
    }

    // Waits until the items stand one below the other (positioners lay out before a frame).
    function laidOut(items) {
        tryVerify(function () {
            for (var i = 1; i < items.length; ++i) {
                if (items[i].mapToItem(null, 0, 0).y <= items[i - 1].mapToItem(null, 0, 0).y)
                    return false
            }
            return true
        }, 20000, "rows laid out")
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
        tryVerify(function () { return actions().indexOf("get_user_scores") !== -1 }, 20000,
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
        compare(chat.titleItem.textFormat, Text.PlainText)
        tryVerify(function () { return findAll(chat, "messageText").length === 2 }, 20000)
        var shown = findAll(chat, "messageText")
        compare(texts(shown), ["Hello <b>Lou</b> <img src=\"https://x.example/a.png\">",
                               "Are you there?"])
        shown.forEach(function (text) {
            compare(text.textFormat, Text.PlainText)
            verifyInWindow(text)
        })
        // The unread messages are marked read.
        tryVerify(function () { return actions().indexOf("mark_messages_read") !== -1 }, 20000)

        // Sending: the message shows at once, then stays as the service's.
        var field = find(chat, "chatTextField")
        verifyInWindow(field)
        // The messages end above the text field.
        verify(chat.messageList.mapToItem(null, 0, chat.messageList.height).y
               <= field.mapToItem(null, 0, 0).y)
        mouseClick(field)
        keyClick("H")
        keyClick("i")
        mouseClick(find(chat, "chatSendButton"))
        compare(field.text, "")
        tryVerify(function () { return texts(findAll(chat, "messageText")).indexOf("Hi") !== -1 }, 20000)
        tryVerify(function () { return chat.chatMessages[chat.chatMessages.length - 1].approved }, 20000)
        chat.refreshMessages()
        tryVerify(function () {
            var all = chat.chatMessages
            return all.length === 3 && all[2].text === "Hi" && all[2].author === "me" && all[2].approved
        }, 20000)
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
                                                                    "lastValidMessageId") !== undefined }, 20000)
        service.injectFault("error", {code: 50, message: "refused"})
        service.injectFault("delay", {ms: 300})
        verify(chat.sendMessage("first"))
        verify(chat.sendMessage("second"))
        compare(chat.chatMessages.map(function (m) { return m.text }), ["first", "second"])
        tryVerify(function () { return chat.chatMessages.length === 1 }, 20000)
        compare(chat.chatMessages[0].text, "second")
        tryVerify(function () { return chat.chatMessages[0].approved }, 20000)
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

    // Names of other players with markup show as they are: in the chat's title, on the profile
    // and in the rows.
    function test_namesArePlainText() {
        var name = "<b>Bo</b><img src=\"https://x.example/i.png\"><a href=\"https://x.example\">x</a>"
        var bo = otherPlayer(name)
        var network = localNetwork()
        var frame = makeView(network)
        waitForPage(frame.view, "User Profile")
        var chat = frame.view.pushChatPage({id: bo, screen_name: name})
        waitForPage(frame.view, name)
        compare(chat.titleItem.text, name)
        compare(chat.titleItem.textFormat, Text.PlainText)
        var profile = frame.view.pushProfilePage({id: bo, screen_name: name})
        waitForPage(frame.view, "User Profile")
        compare(find(profile, "profileUserName").text, name)
        compare(find(profile, "profileUserName").textFormat, Text.PlainText)
        var search = frame.view.pushNewMessagePage()
        waitForPage(frame.view, "New Message")
        tryVerify(function () { return rowTexts(search.listView).length === 1 }, 20000)
        var row = findAll(search.listView, "nameText")[0]
        compare(row.text, name)
        compare(row.textFormat, Text.PlainText)
        compare(row.lineCount, 1)
    }

    Component {
        id: userDelegateComponent
        SocialUserDelegate { width: 300 }
    }

    // A row shows the start of a long detail text: a megabyte of it laid out whole hung the view.
    function test_longDetailTextIsElided() {
        var row = createTemporaryObject(userDelegateComponent, testCase,
                                        { text: "Bo", detailText: new Array(100001).join("word ") })
        waitForRendering(row)
        var detail = findChild(row, "detailText")
        verify(detail.lineCount <= 4)
        verify(detail.truncated)
        verify(detail.height < 200)
        verify(row.mapToItem(testCase, 0, row.height).y < testCase.height)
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
        tryCompare(frame.view, "isLoading", true, 20000)
        tryCompare(frame.view, "isLoading", false, 20000)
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

    function rowTexts(list) {
        return findAll(list, "nameText").map(function (name) {
            var row = name.parent.parent.parent
            return find(row, "positionText") ? find(row, "positionText").text + " " + name.text
                                                + " " + find(row, "valueText").text
                                              : name.text
        })
    }

    // Three players on the default leaderboard, Bea a friend of the local user.
    function playersWithScores(localScore, properties) {
        var bea = otherPlayer("Bea", function (other) { other.reportScore(50) })
        var cy = otherPlayer("Cy", function (other) { other.reportScore(30) })
        var network = loggedInNetwork(properties ? properties : {"user.deviceId": "device-local",
                                                                 clearAllUserDataAtStartup: true})
        network.updateUserName("Lou")
        network.reportScore(localScore)
        settle(network)
        service.makeFriends(network.user.userId, bea)
        service.clearReceived()
        return {network: network, bea: bea, cy: cy}
    }

    function test_leaderboardPage() {
        var players = playersWithScores(40)
        var frame = makeView(players.network)
        waitForPage(frame.view, "User Profile")
        mouseClick(frame.highscoresButton)
        var page = waitForPage(frame.view, "Highscores")
        tryVerify(function () { return rowTexts(page.allUsersList).length === 3 }, 20000)
        compare(rowTexts(page.allUsersList), ["1 Bea 50", "2 Me (Lou) 40", "3 Cy 30"])
        tryVerify(function () { return rowTexts(page.friendsList).length === 2 }, 20000)
        compare(rowTexts(page.friendsList), ["1 Bea 50", "2 Me (Lou) 40"])
        // Every name is plain text inside the window; the local user's row is highlighted.
        findAll(page.allUsersList, "nameText").forEach(function (name) {
            compare(name.textFormat, Text.PlainText)
            verifyInWindow(name)
        })
        var ownRow = findAll(page.allUsersList, "nameText")[1].parent.parent.parent
        verify(ownRow.highlighted)
        verify(!findAll(page.allUsersList, "nameText")[2].parent.parent.parent.highlighted)
        // Bea is a friend: highlighted among all users, not among the friends.
        var beaRow = findAll(page.allUsersList, "nameText")[0].parent.parent.parent
        verify(beaRow.highlighted)
        verify(Qt.colorEqual(beaRow.highlightColor, frame.view.tintUltraLightColor))
        verify(!findAll(page.friendsList, "nameText")[0].parent.parent.parent.highlighted)
        compare(find(page.allUsersList, "allUsersShowMore"), null)

        // The cache shows at once when the page comes again.
        frame.view.pop()
        waitForPage(frame.view, "User Profile")
        mouseClick(frame.highscoresButton)
        page = waitForPage(frame.view, "Highscores")
        compare(rowTexts(page.allUsersList).length, 3)

        // A tap on a row opens that player's profile.
        var selected = []
        page.scoreSelected.connect(function (user, data) { selected.push(user.nickName) })
        laidOut(findAll(page.allUsersList, "nameText"))
        mouseClick(findAll(page.allUsersList, "nameText")[2])
        var profile = waitForPage(frame.view, "User Profile")
        compare(selected, ["Cy"])
        compare(find(profile, "profileUserName").text, "Cy")
        verify(find(profile, "sendFriendRequestButton"))

        // Back on the highscores, and when the view shows again, both lists reload.
        settle(players.network)
        service.clearReceived()
        frame.view.pop()
        waitForPage(frame.view, "Highscores")
        tryVerify(function () { return actions().length === 2 }, 20000)
        settle(players.network)
        service.clearReceived()
        frame.view.visible = false
        frame.view.visible = true
        tryVerify(function () { return actions().length === 2 }, 20000)
        compare(actions(), ["get_scores", "get_scores"])
        compare(received(0).friends_only, true)
        compare(received(1).friends_only, false)
    }

    // The local user beyond the first page sees his own row below it, and "Show more..."
    // lengthens the list from the top.
    function test_leaderboardOwnRowBelowThePage() {
        var players = playersWithScores(10, {"user.deviceId": "device-local",
                                             clearAllUserDataAtStartup: true, defaultPerPageCount: 2})
        var frame = makeView(players.network)
        waitForPage(frame.view, "User Profile")
        mouseClick(frame.highscoresButton)
        var page = waitForPage(frame.view, "Highscores")
        tryVerify(function () { return rowTexts(page.allUsersList).length === 3 }, 20000)
        compare(rowTexts(page.allUsersList), ["1 Bea 50", "2 Cy 30", "3 Me (Lou) 10"])
        var more = find(page.allUsersList, "allUsersShowMore")
        verify(more)
        waitForRendering(page, 500)
        verifyInWindow(more)
        service.clearReceived()
        mouseClick(more)
        tryVerify(function () { return actions().indexOf("get_scores") !== -1 }, 20000)
        tryVerify(function () { return find(page.allUsersList, "allUsersShowMore") === null }, 20000)
        compare(rowTexts(page.allUsersList), ["1 Bea 50", "2 Cy 30", "3 Me (Lou) 10"])
    }

    function test_inboxAndUserSearch() {
        var bea = otherPlayer("Bea", function (other) {
            other.api.sendTextMessage([other.user.userId + 2], "Hi <i>Lou</i>")
        })
        var cy = otherPlayer("Cy")
        var network = localNetwork()
        compare(network.user.userId, bea + 2)
        var frame = makeView(network)
        waitForPage(frame.view, "User Profile")
        mouseClick(frame.inboxButton)
        var inbox = waitForPage(frame.view, "Inbox")
        tryVerify(function () { return rowTexts(inbox.listView).length === 1 }, 20000)
        compare(rowTexts(inbox.listView), ["Bea"])
        var row = findAll(inbox.listView, "nameText")[0]
        verifyInWindow(row)

        // A conversation opens its chat.
        var pressed = []
        inbox.inboxItemPressed.connect(function (user, data) { pressed.push(user.userId) })
        mouseClick(row)
        var chat = waitForPage(frame.view, "Bea")
        compare(pressed, [bea])
        tryVerify(function () { return texts(findAll(chat, "messageText")).length === 1 }, 20000)
        compare(texts(findAll(chat, "messageText")), ["Hi <i>Lou</i>"])
        frame.view.pop()
        inbox = waitForPage(frame.view, "Inbox")

        // The plus button opens the user search: everybody else, and a chosen user's chat.
        mouseClick(find(frame.view.navigationBar, "inboxNewMessageButton"))
        var search = waitForPage(frame.view, "New Message")
        tryVerify(function () { return rowTexts(search.listView).length === 2 }, 20000)
        compare(rowTexts(search.listView), ["Bea", "Cy"])
        var chosen = []
        search.userSelected.connect(function (user, data) { chosen.push(user.userId) })
        laidOut(findAll(search.listView, "nameText"))
        mouseClick(findAll(search.listView, "nameText")[1])
        waitForPage(frame.view, "Cy")
        compare(chosen, [cy])
    }

    // A conversation's row tells the date of its last message and how many are unread;
    // reading the chat leaves none unread.
    function test_inboxRowDateAndUnread() {
        var bea = otherPlayer("Bea")
        var network = localNetwork()
        var me = network.user.userId
        var yesterday = new Date()
        yesterday.setDate(yesterday.getDate() - 1)
        yesterday.setHours(10, 0, 0, 0)
        service.addMessage({sender_id: bea, receiver_id: me, type: "text", message: {text: "Hi"},
                            created_at: yesterday.toISOString()})
        service.addMessage({sender_id: bea, receiver_id: me, type: "text", message: {text: "Lou?"},
                            created_at: new Date(yesterday.getTime() + 60000).toISOString()})
        var frame = makeView(network)
        waitForPage(frame.view, "User Profile")
        mouseClick(frame.inboxButton)
        var inbox = waitForPage(frame.view, "Inbox")
        tryVerify(function () { return findAll(inbox.listView, "detailText").length === 1 }, 20000)
        var detail = findAll(inbox.listView, "detailText")[0]
        compare(detail.text, "Yesterday\n2 unread")
        verifyInWindow(detail)
        verify(detail.parent.parent.parent.highlighted)

        mouseClick(findAll(inbox.listView, "nameText")[0])
        var chat = waitForPage(frame.view, "Bea")
        tryVerify(function () { return findAll(chat, "messageText").length === 2 }, 20000)
        tryVerify(function () { return actions().indexOf("mark_messages_read") !== -1 }, 20000)
        settle(network)
        frame.view.pop()
        inbox = waitForPage(frame.view, "Inbox")
        tryVerify(function () {
            var details = findAll(inbox.listView, "detailText")
            return details.length === 1 && details[0].text === "Yesterday"
        }, 20000)
        verify(!findAll(inbox.listView, "detailText")[0].parent.parent.parent.highlighted)
    }

    function test_userSearchPages() {
        otherPlayer("Bea")
        otherPlayer("Cy")
        otherPlayer("Dee")
        var network = loggedInNetwork({"user.deviceId": "device-local", clearAllUserDataAtStartup: true,
                                       defaultPerPageCount: 2})
        var frame = makeView(network)
        waitForPage(frame.view, "User Profile")
        var search = frame.view.pushNewMessagePage()
        waitForPage(frame.view, "New Message")
        tryVerify(function () { return rowTexts(search.listView).length === 2 }, 20000)
        tryVerify(function () { return search.moreAvailable }, 20000)
        var more = find(search.listView, "userSearchShowMore")
        verify(more)
        mouseClick(more)
        tryVerify(function () { return rowTexts(search.listView).length === 3 }, 20000)
        compare(rowTexts(search.listView), ["Bea", "Cy", "Dee"])

        // A new search starts again at the first page.
        var field = find(search.searchBar, "field")
        verifyInWindow(field)
        mouseClick(field)
        keyClick("D")
        compare(search.searchBar.text, "D")
        tryVerify(function () { return rowTexts(search.listView).length === 1 }, 20000)
        compare(rowTexts(search.listView), ["Dee"])
    }

    // The inbox is polled while shown, without a second refresh while one is unanswered, and
    // no longer once the view is hidden.
    function test_inboxPolling() {
        var network = localNetwork()
        var frame = makeView(network)
        waitForPage(frame.view, "User Profile")
        // The first refresh waits unanswered while requests are held back.
        network.pauseRequests = true
        var inbox = frame.view.pushInboxPage(undefined, {refreshInterval: 250})
        waitForPage(frame.view, "Inbox")
        verify(inbox.polling)
        verify(inbox.refreshPending)
        // Timer ticks pass: no second refresh is queued.
        wait(800)
        var queued = network.api.getSendRequestQueue().map(function (r) { return r.action })
        compare(queued, ["inbox"])
        compare(actions(), [])
        network.pauseRequests = false
        network.api.sendFirstRequestFromQueue()
        tryVerify(function () { return !inbox.refreshPending }, 20000)
        // Answered: the timer refreshes again.
        tryVerify(function () { return actions().length >= 2 }, 20000)
        verify(actions().every(function (action) { return action === "inbox" }))

        frame.view.visible = false
        verify(!inbox.polling)
        var count = actions().length
        wait(600)
        compare(actions().length, count)
    }

    function test_chatPolling() {
        var otherId = otherPlayer("Bea")
        var network = localNetwork()
        var frame = makeView(network)
        waitForPage(frame.view, "User Profile")
        var chat = frame.view.pushChatPage({id: otherId, screen_name: "Bea"}, undefined, {refreshInterval: 250})
        waitForPage(frame.view, "Bea")
        verify(chat.polling)
        tryVerify(function () { return actions().filter(function (a) { return a === "get_messages" }).length >= 2 }, 20000)
        frame.view.visible = false
        verify(!chat.polling)
    }

    // Without a multiplayer item another user's profile offers no messages or friendship.
    function test_profileWithoutMultiplayer() {
        var network = localNetwork()
        var frame = makeView(network)
        frame.view.multiplayerItem = null
        waitForPage(frame.view, "User Profile")
        var profile = frame.view.pushProfilePage({id: 77, screen_name: "Dee"})
        waitForPage(frame.view, "User Profile")
        compare(find(profile, "profileUserName").text, "Dee")
        compare(find(profile, "sendMessageButton"), null)
        compare(find(profile, "sendFriendRequestButton"), null)
    }

    // "Send Friend Request" asks for an introduction, sends it, marks the request as sent and
    // opens the chat.
    function test_friendRequest() {
        var bea = otherPlayer("Bea")
        var network = localNetwork()
        var frame = makeView(network)
        waitForPage(frame.view, "User Profile")
        var profile = frame.view.pushProfilePage({id: bea, screen_name: "Bea"})
        waitForPage(frame.view, "User Profile")
        compare(profile.friendStatus, "")
        dialogs.asked = []
        mouseClick(find(profile, "sendFriendRequestButton"))
        compare(dialogs.asked, ["Send Friend Request: Introduce yourself and why you want to become friends: []"])
        dialogs.textInputFinished(true, "Hi, I am Lou")
        waitForPage(frame.view, "Bea")
        compare(profile.friendStatus, "requested")
        tryVerify(function () { return actions().indexOf("send_message") !== -1 }, 20000)
        var sent = received(actions().indexOf("send_message"))
        compare(sent.type, "friend_request")
        compare(sent.receiver, [bea])
        compare(sent.message.text, "Hi, I am Lou")
        frame.view.pop()
        waitForPage(frame.view, "User Profile")
        compare(find(profile, "friendStatusText").text,
                "You sent a friend request to this user, waiting for approval")
        compare(find(profile, "sendFriendRequestButton"), null)
    }

    // "Change Name" offers the current name; a refused name is explained.
    function test_changeName_data() {
        return [
            {tag: "accepted", name: "Lulu", stored: "Lulu", explained: false},
            {tag: "refused", name: "1337", stored: "Lou", explained: true},
        ]
    }

    function test_changeName(data) {
        var network = localNetwork()
        var frame = makeView(network)
        var page = waitForPage(frame.view, "User Profile")
        dialogs.asked = []
        mouseClick(find(page, "changeNameButton"))
        compare(dialogs.asked, ["Change Name: Enter your new user name: [Lou]"])
        dialogs.textInputFinished(true, data.name)
        settle(network)
        compare(network.user.nickName, data.stored)
        tryCompare(find(page, "profileUserName"), "text", data.stored)
        tryCompare(dialogs, "asked", ["Change Name: Enter your new user name: [Lou]"].concat(
                       data.explained ? ["Invalid Username: You entered an invalid username, please try a different one. The username must not start with a number or contain any swearwords."] : []))
        if (data.explained)
            dialogs.messageBoxFinished(true)
    }

    // A dialog answered after its page has gone changes nothing and warns about nothing.
    function test_dialogAnsweredAfterPageClosed() {
        var bea = otherPlayer("Bea")
        var network = localNetwork()
        var frame = makeView(network)
        waitForPage(frame.view, "User Profile")
        var profile = frame.view.pushProfilePage({id: bea, screen_name: "Bea"})
        waitForPage(frame.view, "User Profile")
        dialogs.asked = []
        mouseClick(find(profile, "sendFriendRequestButton"))
        compare(dialogs.asked.length, 1)
        frame.view.pop()
        waitForPage(frame.view, "User Profile")
        wait(50)
        dialogs.textInputFinished(true, "too late")
        settle(network)
        compare(actions().indexOf("send_message"), -1)
        compare(frame.view.depth, 1)
    }

    // A push notification reloads the visible chat with its sender, and a visible inbox.
    function test_pushNotifications() {
        var bea = otherPlayer("Bea")
        var network = localNetwork()
        var frame = makeView(network)
        waitForPage(frame.view, "User Profile")
        var chat = frame.view.pushChatPage({id: bea, screen_name: "Bea"})
        waitForPage(frame.view, "Bea")
        settle(network)
        service.clearReceived()
        verify(chat.canHandlePush)
        verify(!frame.view.canHandlePush({sender: bea + 100}))
        verify(!frame.view.canHandlePush({}))
        compare(actions(), [])
        verify(frame.view.canHandlePush({sender: bea}))
        tryVerify(function () { return lastAction() === "get_messages" }, 20000)

        // Behind another page the chat takes no pushes.
        frame.view.pushInboxPage()
        waitForPage(frame.view, "Inbox")
        verify(!chat.canHandlePush)
        settle(network)
        service.clearReceived()
        verify(!frame.view.canHandlePush({sender: bea}))
        tryVerify(function () { return lastAction() === "inbox" }, 20000)
    }

    function lastAction() {
        var all = actions()
        return all.length ? all[all.length - 1] : ""
    }

    // A project's own rows get their user filled by the page, and its own texts.
    function test_customRows() {
        var players = playersWithScores(40)
        var frame = makeView(players.network)
        frame.view.leaderboardUserDelegate = customRows
        waitForPage(frame.view, "User Profile")
        mouseClick(frame.highscoresButton)
        var page = waitForPage(frame.view, "Highscores")
        tryVerify(function () { return findAll(page.allUsersList, "customRow").length === 3 }, 20000)
        var rows = findAll(page.allUsersList, "customRow")
        compare(rows.map(function (row) { return row.rightText }),
                ["#" + players.bea + " Bea", "#" + players.network.user.userId + " Lou",
                 "#" + players.cy + " Cy"])
        compare(rows[0].leftText, "")
        // A tap still opens the profile.
        laidOut(rows)
        mouseClick(rows[0])
        var profile = waitForPage(frame.view, "User Profile")
        compare(find(profile, "profileUserName").text, "Bea")
    }

    // The user picture in the chat's title bar opens the user's profile.
    function test_chatTitleOpensProfile() {
        var bea = otherPlayer("Bea")
        var network = localNetwork()
        var frame = makeView(network)
        waitForPage(frame.view, "User Profile")
        frame.view.pushChatPage({id: bea, screen_name: "Bea"})
        var chat = waitForPage(frame.view, "Bea")
        var image = find(frame.view.navigationBar, "chatTitleUserImage")
        verifyInWindow(image)
        mouseClick(image)
        var profile = waitForPage(frame.view, "User Profile")
        compare(profile.shownUser.userId, bea)
        compare(find(profile, "profileUserName").text, "Bea")
    }

    QtObject {
        id: multiplayerStandIn
        property bool displayNotificationInActiveUser: false
        signal notificationReceived(var message, var additionalData, bool isActive)
    }

    // The multiplayer item's notifications reach the visible chat of their sender; with
    // notifications shown for the active chat too, the view leaves them to the bar.
    function test_multiplayerNotifications() {
        var bea = otherPlayer("Bea")
        var network = localNetwork()
        var frame = makeView(network)
        waitForPage(frame.view, "User Profile")
        frame.view.pushChatPage({id: bea, screen_name: "Bea"})
        waitForPage(frame.view, "Bea")
        settle(network)
        service.clearReceived()
        multiplayerStandIn.notificationReceived("Bea: hi", {sender: bea}, true)
        tryVerify(function () { return lastAction() === "get_messages" }, 20000)
        settle(network)
        multiplayerStandIn.displayNotificationInActiveUser = true
        verify(!frame.view.canHandlePush({sender: bea}))
        multiplayerStandIn.displayNotificationInActiveUser = false
    }

    // An invite's "Play" reports the room and reloads the chat.
    function test_messageAction() {
        var bea = otherPlayer("Bea")
        var network = localNetwork()
        service.addMessage({sender_id: bea, receiver_id: network.user.userId, type: "invite",
                            message: {inviteText: "A round?", room: "room-7"}})
        var frame = makeView(network)
        waitForPage(frame.view, "User Profile")
        var chat = frame.view.pushChatPage({id: bea, screen_name: "Bea"})
        waitForPage(frame.view, "Bea")
        tryVerify(function () { return findAll(chat, "messageAction").length === 1 }, 20000)
        var play = findAll(chat, "messageAction")[0]
        compare(play.text, "Play")
        compare(texts(findAll(chat, "messageText")), ["A round?"])
        waitForRendering(chat, 200)
        verifyInWindow(play)
        var pressed = []
        chat.actionPressed.connect(function (action, data) { pressed.push(action + ":" + data) })
        settle(network)
        service.clearReceived()
        mouseClick(play)
        compare(pressed, ["play:room-7"])
        tryVerify(function () { return lastAction() === "get_messages" }, 20000)
    }

    Component {
        id: standaloneSearch
        NavigationStack {
            width: testCase.width
            height: testCase.height
            property var network
            property bool onlyWithCustomData: false
            SocialUserSearchPage {
                gameNetworkItem: network
                filterToUsersWithCustomData: onlyWithCustomData
            }
        }
    }

    // The user search as a page of a project's own stack, without a social view; it can list
    // only the users with custom data.
    function test_standaloneUserSearch_data() {
        return [{tag: "all users", onlyWithCustomData: false, rows: ["Bea", "Cy"]},
                {tag: "with custom data", onlyWithCustomData: true, rows: ["Cy"]}]
    }

    function test_standaloneUserSearch(data) {
        otherPlayer("Bea")
        otherPlayer("Cy", function (other) { other.updateUserCustomData({level: 3}) })
        var network = localNetwork()
        var stack = createTemporaryObject(standaloneSearch, testCase.parent,
                                          {network: network, onlyWithCustomData: data.onlyWithCustomData})
        var page = waitForPage(stack, "User Search")
        tryVerify(function () { return rowTexts(page.listView).length === data.rows.length }, 20000)
        wait(50)
        compare(rowTexts(page.listView), data.rows)
        var selected = []
        page.userSelected.connect(function (user, row) { selected.push(user.nickName) })
        mouseClick(findAll(page.listView, "nameText")[0])
        compare(selected, [data.rows[0]])
        compare(stack.depth, 1)
    }

    Component {
        id: customProfile
        AppText {
            objectName: "customProfileText"
            property var gameNetworkUser
            text: gameNetworkUser ? "Level of " + gameNetworkUser.nickName + ": " + gameNetworkUser.customData : ""
        }
    }

    // A project's profile part shows the user's custom data below the profile.
    function test_profileUserDelegate() {
        var network = localNetwork()
        var frame = makeView(network)
        frame.view.profileUserDelegate = customProfile
        waitForPage(frame.view, "User Profile")
        var profile = frame.view.pushProfilePage({id: 5, screen_name: "Eve", data: "7"})
        waitForPage(frame.view, "User Profile")
        var custom = find(profile, "customProfileText")
        compare(custom.text, "Level of Eve: 7")
        verifyInWindow(custom)
    }

    // "Delete Account" asks first; only a confirmation deletes. The view can leave it out.
    function test_deleteAccount_data() {
        return [{tag: "confirmed", accepted: true}, {tag: "cancelled", accepted: false}]
    }

    function test_deleteAccount(data) {
        var network = localNetwork()
        var frame = makeView(network)
        var page = waitForPage(frame.view, "User Profile")
        dialogs.asked = []
        var button = find(page, "deleteAccountButton")
        verifyInWindow(button)
        mouseClick(button)
        compare(dialogs.asked, ["Really Delete Account?: Warning: This can't be undone!"])
        dialogs.messageBoxFinished(data.accepted)
        settle(network)
        compare(actions().indexOf("delete_user") !== -1, data.accepted)
        frame.view.deleteAccountEnabled = false
        compare(find(page, "deleteAccountButton"), null)
    }

    // The automatic country is switched on again after a country was chosen, which takes the
    // system's locale, and off again.
    function test_autoCountry() {
        var network = localNetwork()
        network.updateUserCountryCode(Qt.locale().name.substr(3, 2) === "AT" ? "CH" : "AT")
        settle(network)
        verify(!network.user.allowAutoLocaleDetection)
        verify(network.user.locale !== Qt.locale().name)
        var frame = makeView(network)
        var page = waitForPage(frame.view, "User Profile")
        var button = find(page, "autoCountryButton")
        compare(button.text, "Enable Auto Country")
        mouseClick(button)
        verify(network.user.allowAutoLocaleDetection)
        compare(network.user.locale, Qt.locale().name)
        compare(storedValue("userData").allowAutoLocaleDetection, true)
        compare(button.text, "Disable Auto Country")
        mouseClick(button)
        verify(!network.user.allowAutoLocaleDetection)
        compare(storedValue("userData").allowAutoLocaleDetection, false)
    }
}
