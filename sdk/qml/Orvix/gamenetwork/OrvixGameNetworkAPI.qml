import QtQuick 2.12
import Orvix 2.0
import OrvixApps 1.0 as HttpKit
import "OXGNAPILogic.js" as Logic

// The game network's transport: every operation becomes one JSON request, sent encrypted as one
// HTTP POST at a time. The facade creates it once as its `api`. Every request's callback runs
// exactly once: with the service's answer, or with an error response when the request could
// not be sent, was answered with a server error or an unreadable body, or left the queue.
Item {
    id: api

    // The facade: its `initialized`, `user` and stored-request bookkeeping.
    property var gameNetwork: null

    property int gameId
    property string password
    // The service's address is a setting of the project, empty by default: while it is empty
    // nothing is sent and every request fails as a connection error.
    property string hostingUrl
    property string url: hostingUrl + gameId
    property bool authenticated: false
    property bool useAuthenticateLocalPlayerNew: false
    property int timestamp: 1
    property string lastRequest
    property string lastResponse
    // Whether the last response came from an exchange with the game's secret (a decrypted
    // answer, or any answer on the development path); plain 4xx bodies do not.
    property bool lastResponseVerified: false
    property string defaultLeaderboardName: "defaultLeaderboard"
    property bool connectionError: false
    property bool simulateConnectionError: false
    property bool pauseRequests: false
    property bool waitingForResponse: true
    property var currentlySendingRequest: undefined
    property var firstRequestForConnectionError: undefined
    property int requestCounter: 0
    // Milliseconds until a request without an answer fails as a connection error.
    property int requestTimeout: 15000
    // While the connection is down, the first failed request is sent again after this many
    // milliseconds, the wait doubling after each failed try up to connectionRetryMaximum.
    property int connectionRetryInterval: 5000
    property int connectionRetryMaximum: 120000
    // True after an answer that could not be decrypted or read, until the next readable one.
    property bool answerUnreadable: false
    // The session token; the facade keeps it in the keychain.
    property string token
    readonly property bool encryptionDisabled: hostingUrl.indexOf("/api_dev/") !== -1

    property bool __verifiedJob: false
    property int __answerStatus: 0
    readonly property alias __probeTimer: probeTimer
    readonly property var __http: HttpKit.HttpRequest
    readonly property alias __cipher: cipher

    signal error(var errorData)
    signal requestStarted
    signal responseFinished(var request, var response)

    onPauseRequestsChanged: {
        if (!pauseRequests)
            Logic.sendFirstRequestFromQueue(api)
        Logic.updateWaiting(api)
    }

    onConnectionErrorChanged: Logic.scheduleProbe(api)

    Timer {
        id: probeTimer
        onTriggered: Logic.sendProbe(api)
    }

    GameNetworkCipherInternal {
        id: cipher
        onDecrypted: Logic.decrypted(api, job, ok, plainText)
    }

    function sendRequest(request, fileUrl) {
        Logic.sendRequest(api, request, fileUrl)
    }

    // Queue access for the facade and the offline handler.
    function getSendRequestQueue() { return Logic.sendRequestQueue }
    function setSendRequestQueue(queue) { Logic.sendRequestQueue = queue || [] }
    // Every dropped request's callback gets an error.
    function clearSendRequestQueue() {
        Logic.clearSendRequestQueue(Logic.errorResponse(3, "requestDiscarded",
                                                        "The request was dropped from the queue"))
        Logic.updateWaiting(api)
    }
    function addToSendRequestQueue(request) { Logic.sendRequestQueue.push(Logic.nameRequest(request)) }
    function sendFirstRequestFromQueue() { Logic.sendFirstRequestFromQueue(api) }
    function isRequestWithActionInQueue(action, leaderboardKey) {
        return Logic.isRequestWithActionInQueue(action, leaderboardKey)
    }
    // Empties the send queue: every request's callback gets `response`; the write requests
    // come back as copies without callbacks, in order.
    function takeQueuedWriteRequests(response) {
        var writes = Logic.takeQueuedWriteRequests(response)
        Logic.updateWaiting(api)
        return writes
    }
    function isWriteRequest(request) { return Logic.isWriteRequest(request) }
    function sameRequest(first, second) { return Logic.sameRequest(first, second) }

    function getUrlForPackageKey(key) {
        var json = JSON.stringify({action: "get_package", key: key})
        var text = encryptionDisabled ? json : cipher.encrypt(json, password)
        return url + "?data=" + encodeURIComponent(text)
    }

    // User and session

    function authenticateLocalPlayer(user) {
        if (!user) {
            console.error("ERROR: no user supplied for authenticateLocalPlayer function! no login possible")
            return
        }
        var request
        if (useAuthenticateLocalPlayerNew) {
            request = {action: "authenticate", device_id: user.deviceId, platform: user.platform,
                method: "anonymous", credentials: {}, user_identifier: user.deviceId}
        } else {
            request = {action: "login", device_id: user.deviceId, platform: user.platform}
            if (user.facebookId)
                request.facebook_id = user.facebookId
            if (user.facebookToken)
                request.oauth_token = user.facebookToken
        }
        Logic.startLogin(api, request)
    }
    function __deviceRequest(action, extra, handler) {
        var user = gameNetwork ? gameNetwork.user : null
        var request = {action: action, device_id: user ? user.deviceId : "",
            platform: user ? user.platform : ""}
        for (var key in extra)
            request[key] = extra[key]
        if (handler)
            request.callback = handler
        return request
    }
    function connectWithEmail(email, password, action, handler) {
        var extra = {method: "email", credentials: {password: password}, user_identifier: email}
        if (action)
            extra.auth_action = action
        Logic.startLogin(api, __deviceRequest("authenticate", extra, handler))
    }
    function updateEmail(newEmail, handler) {
        sendRequest(__deviceRequest("update_user_identifier",
                                    {method: "email", user_identifier: newEmail}, handler))
    }
    function updatePassword(oldPassword, newPassword, handler) {
        sendRequest(__deviceRequest("update_credentials", {method: "email",
                                        old_credentials: {password: oldPassword},
                                        new_credentials: {password: newPassword}}, handler))
    }
    function switchUser(handler) { sendRequest({action: "invalidate_token", callback: handler}) }
    function disconnectDevice(user) { sendRequest({action: "disconnect_device", device_id: user.deviceId}) }
    function deleteUser(user) { sendRequest({action: "delete_user", device_id: user.deviceId}) }
    function deleteUserFacebookData(user) { sendRequest({action: "delete_user_facebook_data"}) }
    function updateUser(user) {
        sendRequest({action: "update_user", screen_name: user.nickName, data: user.customData,
                        ranking: user.ranking, locale: user.locale})
    }
    function updateUserImage(imageId) {
        sendRequest({action: "update_user", picture_id: imageId === undefined ? null : imageId})
    }

    // Friends, users and messages

    function __paged(request, page, perPage, handler) {
        if (page !== undefined)
            request.page = page
        if (perPage !== undefined)
            request.per_page = perPage
        if (handler)
            request.callback = handler
        sendRequest(request)
    }
    function getFriendCount() { sendRequest({action: "get_friend_count"}) }
    function getFriends(page, perPage) { __paged({action: "get_friends"}, page, perPage) }
    function getFriendsWithUnconfirmed(page, perPage) {
        __paged({action: "get_friends", include_unconfirmed: true}, page, perPage)
    }
    function searchUser(query, page, perPage, handler) {
        __paged({action: "search_user", query: query}, page, perPage, handler)
    }
    function getUsers(userIds, handler) {
        sendRequest({action: "get_users", query: userIds.join(","), callback: handler})
    }
    function __userId(user) {
        return String(user !== null && typeof user === "object" ? user.userId : user)
    }
    function sendMessage(receivers, type, message, handler) {
        var list = Array.isArray(receivers) ? receivers
                                            : (receivers === undefined ? [] : [receivers])
        sendRequest({action: "send_message", type: type, receiver: list, message: message,
                        callback: handler})
    }
    function inbox(handler) { sendRequest({action: "inbox", callback: handler}) }
    function getMessagesWithUser(user, handler) {
        sendRequest({action: "get_messages", user: __userId(user), include_sent: true,
                        callback: handler})
    }
    function getInvites(handler) {
        sendRequest({action: "get_messages", include_sent: false, type: "invite",
                        callback: handler})
    }
    function getMessages(user, type, handler) {
        sendRequest({action: "get_messages", user: __userId(user), include_sent: true,
                        type: type, callback: handler})
    }
    function markMessagesRead(userId, handler) {
        sendRequest({action: "mark_messages_read", sender_id: String(userId), callback: handler})
    }
    function sendFriendRequest(user, text, handler) { sendMessage(user, "friend_request", {text: text}, handler) }
    function sendFriendResponse(user, handler) { sendMessage(user, "friend_response", {}, handler) }
    function sendUnFriendMessage(user, handler) { sendMessage(user, "unfriend", {}, handler) }
    function invitePlayerToGame(users, room, inviteText, handler, additionalData) {
        var message = {inviteText: inviteText, additionalData: additionalData}
        if (room)
            message.room = room
        sendMessage(users, "invite", message, handler)
    }
    function acceptGameInvite(user, room, handler) { sendMessage(user, "invite_response", {room: room}, handler) }
    function sendGameFinished(room, handler) { sendMessage([], "game_finished", {room: room}, handler) }
    function sendTextMessage(users, text, handler) { sendMessage(users, "text", {text: text}, handler) }

    // Scores and achievements

    function reportScore(score, leaderboard, challengeIdArray, sortOrder, data, useForFacebook) {
        sendRequest({action: "submit_score", key: leaderboard || defaultLeaderboardName,
                        value: score, sort_order: sortOrder, data: data,
                        challenge_ids: challengeIdArray, use_for_facebook: useForFacebook})
    }
    function reportRelativeScore(score, leaderboard, challengeIdArray, data) {
        sendRequest({action: "add_score", key: leaderboard || defaultLeaderboardName,
                        value: score, data: data, challenge_ids: challengeIdArray})
    }
    function getUserScore(leaderboardArray, showFriendsOnly, timeLimit) {
        var request = {action: "get_user_scores", friends_only: showFriendsOnly,
            time_limit: timeLimit}
        if (leaderboardArray)
            request.keys = leaderboardArray
        sendRequest(request)
    }
    function getLeaderboardScores(leaderboard, showFriendsOnly, timeLimit, page, perPage, sortOrder) {
        sendRequest({action: "get_scores", key: leaderboard || defaultLeaderboardName,
                        friends_only: showFriendsOnly, time_limit: timeLimit, page: page,
                        per_page: perPage, sort_order: sortOrder})
    }
    function getScoreboards(leaderboardArray) { sendRequest({action: "get_scoreboards", keys: leaderboardArray}) }
    function incrementAchievement(identifier, amount) {
        sendRequest({action: "add_achievement_progress", key: identifier,
                        amount: amount === undefined ? 1 : amount})
    }
    function getAllAchievements() { sendRequest({action: "get_achievements"}) }
    function getAchievementProgress() { sendRequest({action: "get_achievement_progress"}) }
    function saveAchievement(achievement) {
        var request = {}
        for (var key in achievement)
            request[key] = achievement[key]
        request.action = "save_achievement"
        sendRequest(request)
    }

    // Key/value data

    function getValue(request) {
        if (!request.ignoreToken)
            request.action = "get_user_data"
        sendRequest(request)
    }
    function setValue(request) {
        if (request.value !== undefined && typeof request.value !== "string")
            request.value = JSON.stringify(request.value)
        if (!request.ignoreToken)
            request.action = "set_user_data"
        sendRequest(request)
    }

    // Challenges

    function createChallenge(challengedId) { sendRequest({action: "create_challenge", challenged_id: challengedId}) }
    function acceptChallenge(challengeId) { sendRequest({action: "accept_challenge", challenge_id: challengeId}) }
    function getChallenges(state, excludeChallengerId, page, perPage) {
        sendRequest({action: "get_challenges", exclude_challenger_id: excludeChallengerId,
                        state: state, page: page, per_page: perPage})
    }
    function getUserChallenges(filter, state, page, perPage) {
        var request = {action: "get_user_challenges", state: state, page: page, per_page: perPage}
        if (filter)
            request.filter = filter
        sendRequest(request)
    }

    // Levels: the parameter objects are extended in place.

    function __copyKeys(params, pairs) {
        for (var i = 0; i < pairs.length; i += 2) {
            if (params[pairs[i]] !== undefined)
                params[pairs[i + 1]] = params[pairs[i]]
        }
    }
    function saveLevel(params) {
        __copyKeys(params, ["levelId", "level_id", "pictureId", "picture_id"])
        params.action = "save_level"
        sendRequest(params)
    }
    function getLevels(params) {
        __copyKeys(params, ["timeLimit", "time_limit", "perPage", "per_page"])
        params.action = "get_levels"
        sendRequest(params)
    }
    function getUserLevels(params) {
        __copyKeys(params, ["timeLimit", "time_limit", "perPage", "per_page"])
        params.action = "get_user_levels"
        sendRequest(params)
    }
    function getUserBestLevels(params) {
        __copyKeys(params, ["timeLimit", "time_limit"])
        params.action = "get_user_best_levels"
        sendRequest(params)
    }
    function getLevel(levelId) { sendRequest({action: "get_level", level_id: levelId}) }
    function playLevel(levelId) { sendRequest({action: "play_level", level_id: levelId}) }
    function downloadLevel(levelId) { sendRequest({action: "download_level", level_id: levelId}) }
    function deleteLevel(levelId) { sendRequest({action: "delete_level", level_id: levelId}) }
    function rateLevel(params) {
        __copyKeys(params, ["levelId", "level_id"])
        params.action = "rate_level"
        sendRequest(params)
    }

    // Pictures

    function uploadImage(fileUrl, handler) {
        sendRequest({action: "save_picture", callback: handler}, String(fileUrl))
    }
}
