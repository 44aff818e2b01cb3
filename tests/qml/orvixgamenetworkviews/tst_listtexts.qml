import QtQuick 2.12
import QtTest 1.2
import Orvix 2.0

// What the game network views' lists tell the player beyond their rows: a text in place of an
// empty list (the service's empty answer, or no service at all), and the highlight of friends
// among all users.
Item {
    id: stage
    width: 480
    height: 720

ViewsTestCase {
    id: testCase
    name: "GameNetworkViewListTexts"

    Component {
        id: viewComponent
        OrvixGameNetworkView {
            width: stage.width
            height: stage.height
        }
    }

    function list(view, name) {
        var lists = view.leaderboardView.lists()
        for (var i = 0; i < lists.length; ++i) {
            if (lists[i].listName === name)
                return lists[i]
        }
        fail("no list " + name)
    }

    function emptyTexts(root) {
        return visibleItems(root, "emptyText").map(function (item) {
            verifyInWindow(item)
            return item.text
        })
    }

    // The challenge menu's lists and the friends to challenge, answered empty by the service.
    function test_emptyChallengeLists_data() {
        return [
            {tag: "friends", entry: "challengeMenu_friendList",
             text: "You have no friends in this game yet."},
            {tag: "open challenges", entry: "challengeMenu_openChallenges",
             text: "You have no open challenges."},
            {tag: "pending challenges", entry: "challengeMenu_pendingChallenges",
             text: "None of your friends has a pending challenge."},
            {tag: "history", entry: "challengeMenu_challengeHistory",
             text: "No challenge has been completed yet."}
        ]
    }

    function test_emptyChallengeLists(data) {
        var made = viewedNetwork({}, viewComponent)
        var network = made[0]
        var view = made[1]
        network.showChallengeView()
        compare(emptyTexts(view), [])
        click(findOne(view, data.entry))
        settle(network)
        tryVerify(function () { return emptyTexts(view).length === 1 }, 20000)
        compare(emptyTexts(view), [data.text])
        click(findOne(view, "challengeBack"))
        compare(emptyTexts(view), [])
    }

    // A leaderboard while the service cannot be reached, and one the service answers with
    // no scores.
    function test_emptyLeaderboard_data() {
        var offline = "The game network cannot be reached right now. Please try again later."
        return [
            {tag: "offline", reachable: false, texts: [offline, offline]},
            {tag: "no scores", reachable: true,
             texts: ["None of your friends has a score yet.", "No scores yet."]}
        ]
    }

    function test_emptyLeaderboard(data) {
        service.reachable = data.reachable
        var network = makeNetwork()
        var view = createTemporaryObject(viewComponent, stage, {gameNetworkItem: network})
        network.gameNetworkView = view
        network.authenticateLocalPlayer()
        if (data.reachable) {
            tryCompare(network, "authenticated", true, 5000)
            settle(network)
        } else {
            tryCompare(network, "connectionError", true, 5000)
        }
        tryVerify(function () { return emptyTexts(view).length === 2 }, 20000)
        compare(emptyTexts(view), data.texts)
        service.reachable = true
    }

    // Among all users a friend's row has the friend highlight; in the friends list it has not.
    function test_friendHighlight() {
        var made = viewedNetwork({}, viewComponent)
        var network = made[0]
        var view = made[1]
        var ids = addScores(network, [50, 120, 80])
        service.makeFriends(ids[2], ids[0])
        network.sync()
        settle(network)
        var all = list(view, "alltimeAll")
        tryVerify(function () { return all.scoreArray.length === 3 }, 5000)
        var rows = visibleItems(all, "leaderboardRow")
        compare(rows.map(function (row) { return row.displayName }),
                ["Player " + ids[1], "Me (Player " + ids[2] + ")", "Player " + ids[0]])
        rows.forEach(verifyInWindow)
        verify(Qt.colorEqual(rows[2].color, view.tintFriendPlayerHighlightColor))
        verify(Qt.colorEqual(rows[0].color, "white"))
        verify(Qt.colorEqual(rows[1].color, view.tintLightColor))
        var friends = list(view, "alltimeFriends")
        tryVerify(function () { return friends.scoreArray.length === 2 }, 5000)
        var friendRows = visibleItems(friends, "leaderboardRow")
        verify(Qt.colorEqual(friendRows[1].color, "white"))
        compare(emptyTexts(view), [])

        // Switched off, the friend is not highlighted.
        view.higlightFriendPlayersWithColorEnabled = false
        verify(Qt.colorEqual(rows[2].color, "white"))
    }
}
}
