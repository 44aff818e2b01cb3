import QtQuick 2.12
import QtTest 1.2
import Orvix 2.0
import "../orvixgamenetwork"

// Scores, leaderboard pages and achievements of the game network against the service double.
GameNetworkTestCase {
    id: testCase
    name: "GameNetworkScores"

    Component {
        id: achievementComponent
        Achievement {}
    }

    SignalSpy { id: highscoreSpy; signalName: "newHighscore" }
    SignalSpy { id: inSyncSpy; signalName: "userScoreInSync" }
    SignalSpy { id: approvedSpy; signalName: "newHighscoreAfterServerApproval" }
    SignalSpy { id: unlockedSpy; signalName: "achievementUnlocked" }
    SignalSpy { id: approvedAchievementSpy; signalName: "achievementUnlockedAfterServerApproval" }

    function spyOn(network) {
        var spies = [highscoreSpy, inSyncSpy, approvedSpy, unlockedSpy, approvedAchievementSpy]
        for (var i = 0; i < spies.length; ++i) {
            spies[i].clear()
            spies[i].target = network
        }
    }

    function test_firstAbsoluteScore() {
        var network = loggedInNetwork()
        spyOn(network)
        network.reportScore(10, "board")
        // Local at once, before any answer.
        compare(network.userScores.board.value, 10)
        compare(network.userHighscoreForLeaderboard("board"), 10)
        compare(highscoreSpy.count, 1)
        compare(highscoreSpy.signalArguments[0][0], "board")
        compare(highscoreSpy.signalArguments[0][1], 10)
        compare(storedValue("userScores").board.value, 10)
        settle(network)
        compare(actions(), ["submit_score"])
        compare(received(0).value, 10)
        compare(received(0).use_for_facebook, true)
        // The service's position arrives.
        compare(network.userScores.board.pos, 0)
        compare(network.userPositionForLeaderboard("board"), 1)
        compare(inSyncSpy.count, 1)
        compare(approvedSpy.count, 1)
        compare(approvedSpy.signalArguments[0][3], 1)

        // A lower score changes nothing locally but is still sent.
        service.clearReceived()
        network.reportScore(4, "board")
        compare(highscoreSpy.count, 1)
        settle(network)
        compare(actions(), ["submit_score"])
        compare(received(0).value, 4)
        compare(network.userScores.board.value, 10)
        compare(approvedSpy.count, 1)
    }

    function test_defaultLeaderboardAndCurrentActive() {
        var network = loggedInNetwork()
        network.reportScore(3.6)
        settle(network)
        compare(received(0).key, "defaultLeaderboard")
        compare(network.userHighscoreForCurrentActiveLeaderboard, 4)
        compare(network.userHighscoreForLeaderboard("defaultLeaderboard", true), 4)
        compare(network.userTotalPlayersForLeaderboard("defaultLeaderboard"), -1)
        compare(network.userPositionForLeaderboard("nothing"), -1)
        // A leaderboard that is not text goes as its JSON text.
        service.clearReceived()
        network.reportScore(1, {level: 2})
        settle(network)
        compare(received(0).key, "{\"level\":2}")
    }

    function test_relativeScoreOnEmptyBoard() {
        var network = loggedInNetwork()
        spyOn(network)
        network.reportRelativeScore(7, "coins")
        compare(network.userScores.coins.value, 7)
        compare(highscoreSpy.count, 1)
        network.reportRelativeScore(-2, "coins")
        compare(network.userScores.coins.value, 5)
        settle(network)
        compare(actions(), ["add_score", "add_score"])
        compare(received(0).value, 7)
        compare(received(1).value, -2)
        compare(network.userScores.coins.value, 5)
        compare(service.scores("coins")[0].value, 5)
    }

    // The local rule for an absolute score: the stored value, the sort order and the reported
    // score give the local value and whether a new highscore is signalled.
    function test_absoluteRule_data() {
        return [
            {tag: "missing", stored: undefined, order: undefined, score: -5, expected: -5, emits: true},
            {tag: "zero", stored: 0, order: "lowest_is_best", score: 9, expected: 9, emits: true},
            {tag: "higher", stored: 5, order: undefined, score: 6, expected: 6, emits: true},
            {tag: "not higher", stored: 5, order: "highest_is_best", score: 5, expected: 5, emits: false},
            {tag: "lower wins", stored: 5, order: "lowest_is_best", score: 2, expected: 2, emits: true},
            {tag: "higher loses", stored: 5, order: "lowest_is_best", score: 8, expected: 5, emits: false},
            {tag: "other order", stored: 5, order: "newest", score: 8, expected: 5, emits: false},
            {tag: "decimal text", stored: "6.0", order: undefined, score: 6.5, expected: 6.5, emits: true}
        ]
    }

    function test_absoluteRule(data) {
        var network = makeNetwork()
        if (data.stored !== undefined) {
            network.__storage.setValue("userScores", {b: {value: data.stored, pos: 3}})
            network.userScores = {b: {value: data.stored, pos: 3}}
        }
        spyOn(network)
        network.reportScore(data.score, "b", undefined, data.order)
        compare(Number(network.userScores.b.value), data.expected)
        compare(highscoreSpy.count, data.emits ? 1 : 0)
    }

    function test_twoSubmitsInARow() {
        var network = loggedInNetwork()
        spyOn(network)
        var seen = []
        network.userScoresChanged.connect(function () { seen.push(network.userScores.b.value) })
        network.reportScore(10, "b")
        network.reportScore(20, "b")
        settle(network)
        compare(actions(), ["submit_score", "submit_score"])
        // The answer to the first report (10) never replaced the newer local 20.
        compare(seen.slice(0, 2), [10, 20])
        for (var i = 1; i < seen.length; ++i)
            compare(seen[i], 20)
        compare(inSyncSpy.count, 1)
        compare(inSyncSpy.signalArguments[0][1], 20)
        compare(network.userScores.b.value, 20)
        compare(network.userScores.b.pos, 0)
    }

    function test_userScoresFromService() {
        var first = loggedInNetwork()
        first.reportScore(12, "x")
        settle(first)
        first.__storage.clearAll()
        first.destroy()
        wait(0)
        service.clearReceived()
        // The same user on a fresh device copy: the scores come from the service.
        var network = makeNetwork({autoLogin: true})
        tryCompare(network, "userScoresInitiallySynced", true, 5000)
        compare(network.userScores.x.value, 12)
        compare(network.userScores.x.total_scores, 1)
        compare(network.userTotalPlayersForLeaderboard("x"), 1)
        compare(storedValue("userScores").x.pos, 0)
    }

    function test_leaderboardPages() {
        var network = loggedInNetwork()
        var updates = []
        network.updateLeaderboardData.connect(function (data, request) { updates.push([data, request]) })
        network.reportScore(5, "p")
        network.getLeaderboardScores("p", 168, true)
        settle(network)
        compare(received(1).action, "get_scores")
        compare(received(1).page, 1)
        compare(received(1).per_page, 30)
        compare(received(1).friends_only, true)
        compare(received(1).time_limit, 168)
        compare(updates.length, 1)
        compare(updates[0][0].scores.length, 1)
        var leaf = network.pageForRequestMetaData.get_scores.p["true"]["168"]
        compare(leaf.page, 1)
        compare(leaf.perPage, 30)
        compare(leaf.totalCount, 1)
        compare(leaf.showLoadMoreButton, false)
        compare(leaf.perSinglePage, 30)
        compare(leaf.pos, 0)
        compare(leaf.value, 5)
        verify(Number(leaf.lastUpdated) > 0)

        // More rows: the first page again, longer.
        service.clearReceived()
        network.loadMore(updates[0][1])
        settle(network)
        compare(received(0).action, "get_scores")
        compare(received(0).page, undefined)
        compare(received(0).per_page, 60)
        compare(network.pageForRequestMetaData.get_scores.p["true"]["168"].perPage, 60)

        service.clearReceived()
        network.reloadLeaderboards(["p"])
        settle(network)
        compare(received(0).action, "get_scoreboards")
        compare(network.leaderboards[0].key, "p")
    }

    function test_achievementTargetThreeGivenFive() {
        var three = achievementComponent.createObject(testCase, {key: "three", target: 3})
        service.defineAchievement({key: "three", target: 3})
        var network = loggedInNetwork({achievements: [three]})
        spyOn(network)
        network.incrementAchievement("three", 5)
        compare(network.userAchievements.length, 1)
        var record = network.userAchievements[0]
        compare(record.achievement.key, "three")
        compare(record.counter, 3)
        verify(/^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ$/.test(record.awarded_at), record.awarded_at)
        compare(storedValue("userAchievements")[0].counter, 3)
        compare(unlockedSpy.count, 1)
        compare(three.counter, 3)
        verify(three.unlocked)
        compare(three.percent, 1)
        settle(network)
        compare(actions(), ["add_achievement_progress"])
        compare(received(0).amount, 5)
        compare(received(0).key, "three")
        compare(approvedAchievementSpy.count, 1)
        compare(network.userAchievements[0].counter, 3)

        // Awarded: a further increment sends nothing.
        service.clearReceived()
        network.incrementAchievement("three")
        network.unlockAchievement("three")
        settle(network)
        compare(actions(), [])
        compare(unlockedSpy.count, 1)
        three.destroy()
    }

    function test_achievementRecordsUpdatedInPlace() {
        var first = achievementComponent.createObject(testCase, {key: "first", target: 10})
        var second = achievementComponent.createObject(testCase, {key: "second", target: 2})
        service.defineAchievement({key: "first", target: 10})
        service.defineAchievement({key: "second", target: 2})
        var network = loggedInNetwork({achievements: [first, second]})
        network.incrementAchievement("first")
        network.incrementAchievement("second")
        network.incrementAchievement("first", 2)
        network.unlockAchievement("second")
        // An unknown key sends nothing.
        network.incrementAchievement("none")
        settle(network)
        compare(network.userAchievements.length, 2)
        compare(network.userAchievements[0].achievement.key, "first")
        compare(network.userAchievements[0].counter, 3)
        compare(network.userAchievements[1].counter, 2)
        compare(actions(), ["add_achievement_progress", "add_achievement_progress",
                            "add_achievement_progress", "add_achievement_progress"])
        compare(received(3).amount, 2)
        compare(first.counter, 3)
        verify(second.unlocked)
        first.destroy()
        second.destroy()
    }

    function test_achievementRecordWithoutKeyClearsTheList() {
        var first = achievementComponent.createObject(testCase, {key: "first", target: 10})
        var network = loggedInNetwork({achievements: [first]})
        network.incrementAchievement("first")
        // A broken record in storage: the answer clears the local list.
        network.__storage.setValue("userAchievements", [{counter: 1}, network.userAchievements[0]])
        settle(network)
        compare(network.userAchievements, [])
        compare(storedValue("userAchievements"), undefined)
        first.destroy()
    }

    function test_generateServerRequestObject() {
        var item = achievementComponent.createObject(testCase, {key: "k", name: "N", description: "D",
                                                                  icon: "i.png", data: "x"})
        compare(item.generateServerRequestObject(), {key: "k", target: 1, points: 5, name: "N",
                    description: "D", icon: "i.png", data: "x", registered_on_facebook: true})
        compare(item.percent, 0)
        verify(!item.unlocked)
        item.destroy()
    }
}
