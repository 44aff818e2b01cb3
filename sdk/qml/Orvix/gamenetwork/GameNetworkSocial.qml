import QtQuick 2.12
import "ScoresLogic.js" as Scores
import "SocialLogic.js" as Social

// The game network's challenges, friends, user search, inbox and invites, pictures and user
// levels, on top of its scores and achievements. Every answer is kept in a property for the
// views; the game network itself derives from this item.
GameNetworkScores {
    id: network

    property var lastCreatedChallengeData
    property var lastQueriedUserChallengeList: []
    property var lastQueriedPublicChallengeList: []
    property var openChallenges: []
    property var pendingChallengesOfFriends: []
    property var challengeHistory: []

    // User records with "status".
    property var friends: []
    property var userSearchResult: []
    // Conversations, the newest last message first.
    property var inboxEntries: []
    // Open invitations, at most one per sender.
    property var invites: []
    property var messages: []

    // The answers of "get_levels" and "get_user_levels" ({levels, page, per_page, total_count};
    // the latter with its "request") and "get_user_best_levels" (best levels by category, with
    // "time_limit").
    property var allLevels
    property var userLevels
    property var userBestLevels
    property int currentLevelId: 0
    property string currentLevelName
    // The level's "data" parsed from JSON, or the raw value.
    property var currentLevelData
    property var currentLevelDataVerbose

    readonly property var challengeView: __viewOf("challengeView")
    readonly property var friendsView: __viewOf("friendsView")

    signal challengeCreated(var data)
    signal challengeWithScoreSubmitted(var data)
    signal challengeAccepted(var data)
    signal challengeCompleted(var data)

    signal levelSaved(int levelId)
    signal levelLoaded(int levelId)
    signal levelsLoaded
    signal userLevelsLoaded
    signal userBestLevelsLoaded
    signal levelDeleted(int levelId)
    signal levelPlayed(int levelId)
    signal levelDownloaded(int levelId)
    signal levelRated(int levelId)

    // Challenges

    function createChallenge(toChallengeFriendId) { network.api.createChallenge(toChallengeFriendId) }
    function acceptChallenge(challengeId) { network.api.acceptChallenge(challengeId) }
    function showChallengeView() {
        if (network.gameNetworkView)
            network.gameNetworkView.show("challenge")
        else if (challengeView)
            challengeView.visible = true
        else
            console.error("ERROR: OXGN: no challenge view to show")
    }
    function showOpenChallengesForLoggedInUser() { Social.showChallenges(network, "as_challenged", "pending") }
    function showPendingChallengesOfFriends() { Social.showChallenges(network, "as_challenger", "pending") }
    function showChallengeHistory() { Social.showChallenges(network, undefined, "completed") }

    // Friends, users and messages

    function showFriendList() {
        network.api.getFriends()
        if (friendsView)
            friendsView.visible = true
        else
            console.error("ERROR: OXGN: showFriendList: no friends view")
    }
    function sendFriendRequest(userId, text, callback) {
        Social.sendToUser(network, function (id, handler) {
            network.api.sendFriendRequest(id, text, handler)
        }, userId, callback)
    }
    function sendFriendResponse(userId, callback) {
        Social.sendToUser(network, function (id, handler) {
            network.api.sendFriendResponse(id, handler)
        }, userId, callback)
    }
    function removeFriend(userId, callback) { Social.removeFriend(network, userId, callback) }
    function searchUser(query) { Scores.searchUser(network, query) }
    function getUsers(userIds, callback) { Social.getUsers(network, userIds, callback) }
    function fetchUserDetails(userItem) { Social.fetchUserDetails(network, userItem) }
    function sortUserListByStatusAndName(list) { return Social.sortUserListByStatusAndName(list) }
    function uploadImage(fileUrl, callback) {
        var exists = !!fileUrl && (typeof fileUtils === "undefined" || !fileUtils
                                   || fileUtils.existsFileFromUrl(String(fileUrl))
                                   || fileUtils.existsFile(String(fileUrl)))
        Social.uploadImage(network, fileUrl, exists, callback)
    }
    function getUrlForPackageKey(key) { return network.api.getUrlForPackageKey(key) }

    // Levels

    function saveLevel(params) { Social.saveLevel(network, params) }
    function getLevels(params) { network.api.getLevels(Social.copyOf(params)) }
    function getUserLevels(params) { network.api.getUserLevels(Social.copyOf(params)) }
    function getUserBestLevels(params) { network.api.getUserBestLevels(Social.copyOf(params)) }
    function getLevel(levelId) {
        Social.withLevelId("getLevel", levelId, function (id) { network.api.getLevel(id) })
    }
    function playLevel(levelId) {
        Social.withLevelId("playLevel", levelId, function (id) { network.api.playLevel(id) })
    }
    function downloadLevel(levelId) {
        Social.withLevelId("downloadLevel", levelId, function (id) { network.api.downloadLevel(id) })
    }
    function deleteLevel(levelId) {
        Social.withLevelId("deleteLevel", levelId, function (id) { network.api.deleteLevel(id) })
    }
    function rateLevel(params) { Social.rateLevel(network, params) }

    // The answer to a successful request: kept where it belongs, or logged when no part of the
    // game network knows the action.
    function __handleSocialResponse(request, response) {
        var data = response.data
        if (__handleScoresResponse(request, data) || Social.levelAnswered(network, request, data))
            return
        switch (request.action) {
        case "create_challenge":
            lastCreatedChallengeData = data
            challengeCreated(data)
            break
        case "accept_challenge":
            challengeAccepted(data)
            break
        case "get_user_challenges":
            Social.userChallengesAnswered(network, request, data)
            break
        case "get_challenges":
            lastQueriedPublicChallengeList = data
            break
        case "get_friends":
            friends = Social.listOf(data, "friends")
            break
        case "inbox":
            Social.inboxAnswered(network, data)
            break
        case "get_messages":
            Social.messagesAnswered(network, data)
            break
        // Read by their callers or by the cloud stores and the multiplayer component.
        case "invalidate_token": case "save_picture": case "get_users":
        case "update_user_identifier": case "update_credentials": case "send_message":
        case "mark_messages_read": case "get_friend_count": case "get_achievements":
        case "get_user_data": case "set_user_data": case "get_data": case "set_data":
            break
        default:
            console.error("ERROR: OXGN: do not know how to handle the request action:", request.action)
        }
    }

    function __clearSocialData() {
        __clearScoresData()
        lastCreatedChallengeData = undefined
        lastQueriedUserChallengeList = []
        lastQueriedPublicChallengeList = []
        openChallenges = []
        pendingChallengesOfFriends = []
        challengeHistory = []
        friends = []
        userSearchResult = []
        invites = []
    }
}
