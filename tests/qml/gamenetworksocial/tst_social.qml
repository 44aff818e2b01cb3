import QtQuick 2.12
import QtTest 1.2
import Orvix 2.0
import "../orvixgamenetwork"

// Challenges, friends, user search, inbox and invites, pictures, level calls and the view
// calls of the game network against the service double.
GameNetworkTestCase {
    id: testCase
    name: "GameNetworkSocial"

    // A stand-in for the game network view: records the screens asked for.
    Component {
        id: viewComponent
        Item {
            property var shown: []
            property Item leaderboardView: Item { visible: false; property var timeFrame }
            property Item challengeView: Item { visible: false }
            function show(state) { shown.push(state) }
        }
    }

    Component {
        id: hiddenItem
        Item { visible: false }
    }

    function otherUser(name) {
        var other = service.addSession("device-" + name)
        service.setUserName(other.id, name)
        return other.id
    }

    function test_searchUserRestarts() {
        for (var i = 1; i <= 5; ++i)
            otherUser("player" + i)
        var network = loggedInNetwork({defaultPerPageCount: 2})
        network.searchUser("player")
        settle(network)
        compare(received(0).page, 1)
        compare(received(0).per_page, 2)
        compare(network.userSearchResult.length, 2)
        compare(network.userSearchResult[0].screen_name, "player1")
        verify(network.pageForRequestMetaData.search_user.showLoadMoreButton)

        network.loadMore(JSON.parse(network.lastRequest))
        settle(network)
        compare(received(1).page, 2)
        compare(received(1).per_page, 2)
        compare(network.userSearchResult.length, 4)
        compare(network.userSearchResult[3].screen_name, "player4")

        // A new search starts at page 1 again and replaces the results.
        network.searchUser("player")
        settle(network)
        compare(received(2).page, 1)
        compare(network.userSearchResult.length, 2)
        compare(network.pageForRequestMetaData.search_user.page, 1)
    }

    function test_removeFriend() {
        var friendId = otherUser("friend")
        var network = loggedInNetwork()
        service.makeFriends(network.user.userId, friendId)
        network.showFriendList()
        settle(network)
        compare(network.friends.length, 1)
        compare(network.friends[0].id, friendId)
        compare(network.friends[0].status, "confirmed")

        var answers = []
        network.removeFriend(friendId, function (ok) { answers.push(ok) })
        settle(network)
        compare(answers, [true])
        compare(received(1).action, "send_message")
        compare(received(1).type, "unfriend")
        compare(received(1).receiver, [friendId])
        compare(service.friendStatus(network.user.userId, friendId), "")
        compare(network.friends, [])
    }

    function test_invalidUserIds_data() {
        return [{tag: "undefined", id: undefined}, {tag: "zero", id: 0}, {tag: "negative", id: -3},
                {tag: "text", id: "x"}]
    }

    function test_invalidUserIds(data) {
        var network = loggedInNetwork()
        var answers = []
        network.sendFriendRequest(data.id, "hi", function (ok) { answers.push(ok) })
        network.sendFriendResponse(data.id, function (ok) { answers.push(ok) })
        network.removeFriend(data.id, function (ok) { answers.push(ok) })
        settle(network)
        compare(answers, [false, false, false])
        compare(actions(), [])
    }

    function test_friendRequestAndResponse() {
        var otherId = otherUser("other")
        var network = loggedInNetwork()
        var answers = []
        network.sendFriendRequest(otherId, "hello", function (ok) { answers.push(ok) })
        settle(network)
        compare(answers, [true])
        compare(received(0).message.text, "hello")
        compare(service.friendStatus(network.user.userId, otherId), "requested")
        compare(service.friendStatus(otherId, network.user.userId), "pending")
        // An answer the service refuses reaches the callback as false.
        service.injectFault("error", {code: 40, message: "refused"})
        network.sendFriendResponse(otherId, function (ok) { answers.push(ok) })
        settle(network)
        compare(answers, [true, false])
    }

    function test_usersAndDetails() {
        var otherId = otherUser("detailed")
        var network = loggedInNetwork()
        var users = null
        network.getUsers([otherId], function (list) { users = list })
        settle(network)
        compare(received(0).query, String(otherId))
        compare(users.length, 1)
        compare(users[0].screen_name, "detailed")
        var item = Qt.createQmlObject("import Orvix 2.0; GameNetworkUser {}", testCase)
        item.userId = otherId
        network.fetchUserDetails(item)
        settle(network)
        compare(item.nickName, "detailed")
        item.destroy()
    }

    function test_sortUserListByStatusAndName() {
        var network = makeNetwork()
        var list = [{id: 1, status: "pending", pos: 2}, {id: 2, pos: 0}, {id: 3, status: "confirmed", pos: 5},
                    {id: 4, status: "pending", pos: 1}]
        network.sortUserListByStatusAndName(list)
        compare(list.map(function (u) { return u.id }), [3, 4, 1, 2])
    }

    function test_inboxAndInvites() {
        var network = loggedInNetwork()
        var me = network.user.userId
        var a = otherUser("a")
        var b = otherUser("b")
        service.addMessage({sender_id: a, receiver_id: me, type: "text", message: {text: "old"}})
        service.addMessage({sender_id: b, receiver_id: me, type: "invite", message: {room: "r1"}})
        service.addMessage({sender_id: b, receiver_id: me, type: "invite", message: {room: "r2"}})
        service.addMessage({sender_id: a, receiver_id: me, type: "invite", message: {room: "r3", closed: true}})
        service.addMessage({sender_id: a, receiver_id: me, type: "text", message: {text: "new"}})
        network.api.inbox()
        network.api.getInvites()
        settle(network)
        // Newest last message first.
        compare(network.inboxEntries.length, 2)
        compare(network.inboxEntries[0].user.id, a)
        compare(network.inboxEntries[0].last_message.message.text, "new")
        compare(network.inboxEntries[1].user.id, b)
        // One open invitation per sender, the first of each; closed ones are left out.
        compare(network.invites.length, 1)
        compare(network.invites[0].message.room, "r1")
        // The last "get_messages" asked for the invitations only.
        compare(network.messages.length, 3)
        compare(network.messages.map(function (m) { return m.type }), ["invite", "invite", "invite"])
    }

    function test_challenges() {
        var otherId = otherUser("rival")
        var network = loggedInNetwork()
        var created = []
        var submitted = []
        network.challengeCreated.connect(function (data) { created.push(data) })
        network.challengeWithScoreSubmitted.connect(function (data) { submitted.push(data) })
        network.createChallenge(otherId)
        settle(network)
        compare(created.length, 1)
        compare(network.lastCreatedChallengeData.challenged.id, otherId)
        network.reportScore(30, "defaultLeaderboard", [created[0].id])
        settle(network)
        compare(submitted.length, 1)
        compare(submitted[0].state, "pending")

        var view = viewComponent.createObject(testCase)
        network.gameNetworkView = view
        network.showPendingChallengesOfFriends()
        settle(network)
        compare(received(2).action, "get_user_challenges")
        compare(received(2).filter, "as_challenger")
        compare(received(2).state, "pending")
        compare(network.pendingChallengesOfFriends.length, 1)
        compare(network.lastQueriedUserChallengeList.length, 1)
        compare(view.shown, ["challenge"])
        network.showChallengeHistory()
        settle(network)
        compare(received(3).filter, undefined)
        compare(received(3).state, "completed")
        compare(network.challengeHistory, [])
        network.gameNetworkView = null
        view.destroy()
    }

    function test_views() {
        var network = makeNetwork()
        var view = viewComponent.createObject(testCase)
        network.gameNetworkView = view
        compare(network.leaderboardView, view.leaderboardView)
        compare(network.challengeView, view.challengeView)
        network.showLeaderboard("weekly", 168)
        compare(network.currentActiveLeaderboard, "weekly")
        compare(view.leaderboardView.timeFrame, 168)
        verify(view.leaderboardView.visible)
        view.leaderboardView.visible = false
        network.showLeaderboard(undefined, undefined, false)
        compare(network.currentActiveLeaderboard, "weekly")
        verify(!view.leaderboardView.visible)
        network.showProfileView()
        compare(view.shown, ["leaderboard", "leaderboard", "profile"])
        network.gameNetworkView = null
        // Without a visual parent: the test case item itself is not shown.
        var profile = hiddenItem.createObject(null)
        network.profileView = profile
        network.showProfileView()
        verify(profile.visible)
        view.destroy()
        profile.destroy()
    }

    function test_uploadImage() {
        var network = loggedInNetwork()
        var path = zentoTest.offlineStoragePath + "/picture.jpg"
        verify(fileUtils.writeFile(path, "not really a picture"))
        var answers = []
        network.uploadImage("file://" + path, function (ok, url) { answers.push([ok, url]) })
        settle(network)
        compare(actions(), ["save_picture"])
        compare(answers.length, 1)
        compare(answers[0][0], true)
        compare(answers[0][1], network.hostingUrl.replace("/api/", "") + "/pictures/1.jpg")
        network.uploadImage("file://" + path + ".missing", function (ok, url) { answers.push([ok, url]) })
        compare(answers[1], [false, null])
    }

    function test_levelCalls() {
        var network = loggedInNetwork()
        var saved = []
        network.levelSaved.connect(function (id) { saved.push(id) })
        var params = {name: "First", data: {entityData: {a: 1}}}
        network.saveLevel(params)
        // The caller's object is left as it was.
        compare(params.data, {entityData: {a: 1}})
        settle(network)
        compare(received(0).data, "{\"entityData\":{\"a\":1}}")
        compare(saved.length, 1)
        verify(network.currentLevelId > 0)
        compare(network.currentLevelName, "First")
        compare(network.currentLevelData, {entityData: {a: 1}})
        compare(network.currentLevelDataVerbose.times_played, 0)
        var id = network.currentLevelId

        // Without a level id nothing is sent.
        service.clearReceived()
        network.getLevel(0)
        network.playLevel(0)
        network.downloadLevel(0)
        network.deleteLevel(0)
        network.rateLevel({quality: 3})
        settle(network)
        compare(actions(), [])

        var signals = []
        network.levelPlayed.connect(function (l) { signals.push("played " + l) })
        network.levelDownloaded.connect(function (l) { signals.push("downloaded " + l) })
        network.levelRated.connect(function (l) { signals.push("rated " + l) })
        network.levelsLoaded.connect(function () { signals.push("levels") })
        network.userLevelsLoaded.connect(function () { signals.push("userLevels") })
        network.userBestLevelsLoaded.connect(function () { signals.push("best") })
        network.levelDeleted.connect(function (l) { signals.push("deleted " + l) })
        network.playLevel(id)
        network.downloadLevel(id)
        network.rateLevel({levelId: id, quality: 4})
        network.getLevels({perPage: 10})
        network.getUserLevels({filters: ["created_by_user"]})
        network.getUserBestLevels({timeLimit: 24})
        settle(network)
        compare(network.currentLevelDataVerbose.average_quality, 4)
        compare(network.allLevels.levels.length, 1)
        compare(network.allLevels.per_page, 10)
        compare(network.userLevels.request.action, "get_user_levels")
        compare(network.userLevels.levels[0].id, id)
        compare(network.userBestLevels.best_quality.id, id)
        compare(network.userBestLevels.time_limit, 24)
        network.deleteLevel(id)
        settle(network)
        compare(signals, ["played " + id, "downloaded " + id, "rated " + id, "levels", "userLevels",
                          "best", "deleted " + id])
        compare(network.currentLevelId, 0)
        compare(network.currentLevelName, "")
    }

    function test_rawLevelData() {
        var network = loggedInNetwork()
        network.saveLevel({name: "Raw", data: "not json"})
        settle(network)
        compare(network.currentLevelData, "not json")
    }
}
