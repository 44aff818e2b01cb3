import QtQuick 2.12
import "ScoresLogic.js" as Scores

// The game network's scores, leaderboard pages and achievements, with the calls that open the
// leaderboard, achievement and profile views. The game network derives from it and supplies
// `api`, `__storage`, `defaultLeaderboardName`, `gameNetworkView`, `profileView` and
// `gameCenterItem`.
Item {
    id: network

    // Per leaderboard key: {value, pos (0-based, -1 unknown), total_scores, data, updated_at}.
    property var userScores: ({})
    property bool userScoresInitiallySynced: false
    property var leaderboards
    property string currentActiveLeaderboard: network.defaultLeaderboardName
    readonly property int userHighscoreForCurrentActiveLeaderboard:
        Scores.userHighscore(network, currentActiveLeaderboard, true)
    readonly property int userPositionForCurrentActiveLeaderboard:
        Scores.userPosition(network, currentActiveLeaderboard)
    // "get_scores": leaderboard key, then friends-only flag, then time limit, each leaf
    // {page, perPage, totalCount, showLoadMoreButton, perSinglePage, lastUpdated, pos, value};
    // "search_user": one such leaf.
    property var pageForRequestMetaData: ({})
    property int defaultPerPageCount: 30

    // The achievements the game declares (Achievement items); their progress is loaded after
    // a login.
    property var achievements: []
    // Progress records {achievement: {key, name, ..., target}, counter, awarded_at, just_awarded}.
    property var userAchievements: []
    property bool userAchievementsInitiallySynced: false

    readonly property var leaderboardView: __viewOf("leaderboardView")
    readonly property var achievementView: __viewOf("achievementView")

    signal newHighscore(string leaderboard, var highscore)
    signal newHighscoreAfterServerApproval(string leaderboard, var highscore, var highscoreChange,
                                           var pos, var posChange)
    signal userScoreInSync(string leaderboard, var score)
    signal updateLeaderboardData(var leaderboardData, var request)
    signal achievementUnlocked(string key)
    signal achievementUnlockedAfterServerApproval(string key)

    function __viewOf(name) {
        var view = network.gameNetworkView
        return view && view[name] ? view[name] : null
    }

    // Scores

    function reportScore(score, leaderboard, challengeIdArray, sortOrder, data, useForFacebook) {
        Scores.reportScore(network, false, score, leaderboard, challengeIdArray, sortOrder, data,
                           useForFacebook)
    }
    function reportRelativeScore(score, leaderboard, challengeIdArray, data) {
        Scores.reportScore(network, true, score, leaderboard, challengeIdArray, undefined, data)
    }
    function getLeaderboardScores(leaderboard, timeLimit, friendsOnly) {
        Scores.getLeaderboardScores(network, leaderboard, timeLimit, friendsOnly)
    }
    function loadMore(request) { Scores.loadMore(network, request) }
    function reloadLeaderboards(leaderboardArray) { network.api.getScoreboards(leaderboardArray) }
    function userHighscoreForLeaderboard(leaderboard, asInteger) {
        return Scores.userHighscore(network, leaderboard, asInteger)
    }
    function userPositionForLeaderboard(leaderboard) { return Scores.userPosition(network, leaderboard) }
    function userTotalPlayersForLeaderboard(leaderboard) {
        return Scores.userTotalPlayers(network, leaderboard)
    }

    // Achievements

    function unlockAchievement(key, bannerVisible) { Scores.unlockAchievement(network, key, bannerVisible) }
    function incrementAchievement(key, amount, bannerVisible) {
        Scores.incrementAchievement(network, key, amount, bannerVisible)
    }
    function getAchievementFromKey(key) { return Scores.achievementOf(network, key) }
    function showAchievements() {
        network.api.getAchievementProgress()
        if (achievementView)
            achievementView.visible = true
        else
            console.error("ERROR: OXGN: showAchievements: no achievement view")
        if (network.gameNetworkView)
            network.gameNetworkView.show("achievement")
    }

    // Views

    function showLeaderboard(leaderboard, timeFrame, showImmediately) {
        if (leaderboard !== undefined && leaderboard !== null && leaderboard !== "")
            currentActiveLeaderboard = leaderboard
        if (leaderboardView) {
            if (timeFrame !== undefined)
                leaderboardView.timeFrame = timeFrame
            if (showImmediately !== false)
                leaderboardView.visible = true
        }
        if (network.gameNetworkView)
            network.gameNetworkView.show("leaderboard")
    }
    function showProfileView() {
        if (network.gameNetworkView)
            network.gameNetworkView.show("profile")
        else if (network.profileView)
            network.profileView.visible = true
        else
            console.error("ERROR: OXGN: showProfileView: neither a game network view nor a profile view")
    }

    // The answers this part keeps; false for any other action.
    function __handleScoresResponse(request, data) {
        switch (request.action) {
        case "submit_score":
        case "add_score":
            Scores.scoreAnswered(network, request, data)
            return true
        case "get_user_scores":
            Scores.userScoresAnswered(network, data)
            return true
        case "get_scoreboards":
            leaderboards = data
            return true
        case "get_scores":
        case "search_user":
            Scores.pageAnswered(network, request, data)
            return true
        case "get_achievement_progress":
            Scores.progressAnswered(network, data)
            return true
        case "add_achievement_progress":
            Scores.progressAdded(network, data)
            return true
        case "save_achievement":
            network.api.getAchievementProgress()
            return true
        }
        return false
    }

    function __clearScoresData() {
        pageForRequestMetaData = {}
        userAchievements = []
        if (leaderboardView && typeof leaderboardView.clearAllLeaderboards === "function")
            leaderboardView.clearAllLeaderboards()
    }

    Component.onCompleted: {
        var stored = network.__storage.getValue("userAchievements")
        if (Array.isArray(stored)) {
            userAchievements = stored
            Scores.applyProgress(network, stored)
        }
    }
}
