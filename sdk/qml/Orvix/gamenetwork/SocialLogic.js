.pragma library
.import "../core/jsonvalues.js" as JsonValues

// Challenges, friends, users, messages, pictures and user levels of the game network: the
// answers kept in the game network's properties for the views. `gn` is the game network.

function listOf(data, key) {
    if (Array.isArray(data))
        return data
    return JsonValues.isObject(data) && Array.isArray(data[key]) ? data[key] : []
}

// ---- challenges

function userChallengesAnswered(gn, request, data) {
    var list = listOf(data, "challenges")
    gn.lastQueriedUserChallengeList = list
    var kept = []
    for (var i = 0; i < list.length; ++i) {
        if (JsonValues.isObject(list[i]) && list[i].challenger_score)
            kept.push(list[i])
        else
            console.warn("WARNING: OXGN: a challenge without the challenger's score is left out (the score was removed):",
                         JSON.stringify(list[i]))
    }
    if (request.filter === "as_challenged" && request.state === "pending")
        gn.openChallenges = kept
    else if (request.filter === "as_challenger" && request.state === "pending")
        gn.pendingChallengesOfFriends = kept
    else if (request.filter === undefined && request.state === "completed")
        gn.challengeHistory = kept
}

function showChallenges(gn, filter, state) {
    gn.api.getUserChallenges(filter, state)
    gn.showChallengeView()
}

// ---- friends, users and messages

function validUserId(userId) {
    return userId !== undefined && userId !== null && Number(userId) > 0
}

// A message to one user; the callback learns whether the service took it.
function sendToUser(gn, send, userId, callback) {
    var answer = typeof callback === "function" ? callback : function () {}
    if (!validUserId(userId)) {
        console.log("Invalid userId given:", userId)
        answer(false)
        return
    }
    send(userId, function (request, response) {
        var ok = !!response && response.status === "success"
        if (!ok)
            console.warn("WARNING: OXGN: the", request.message ? request.type : request.action,
                         "message was not sent:", JSON.stringify(response))
        answer(ok)
    })
}

// The user leaves the local friend list once the service has taken the unfriend message.
function removeFriend(gn, userId, callback) {
    sendToUser(gn, function (id, handler) { gn.api.sendUnFriendMessage(id, handler) }, userId,
               function (ok) {
                   if (ok) {
                       var kept = []
                       var friends = gn.friends || []
                       for (var i = 0; i < friends.length; ++i) {
                           if (!friends[i] || String(friends[i].id) !== String(userId))
                               kept.push(friends[i])
                       }
                       gn.friends = kept
                   }
                   if (typeof callback === "function")
                       callback(ok)
               })
}

function getUsers(gn, userIds, callback) {
    gn.api.getUsers(userIds, function (request, response) {
        var users = response && response.status === "success"
                ? listOf(response.data, "users") : []
        if (typeof callback === "function")
            callback(users)
    })
}

function fetchUserDetails(gn, userItem) {
    if (!userItem || !(userItem.userId > 0))
        return
    getUsers(gn, [userItem.userId], function (users) {
        if (users.length > 0 && JsonValues.isObject(users[0]))
            userItem.setFromMap(users[0])
    })
}

function timeOf(conversation) {
    var last = JsonValues.isObject(conversation) && JsonValues.isObject(conversation.last_message)
            ? conversation.last_message.timestamp : undefined
    if (typeof last === "number")
        return last
    var parsed = Date.parse(last)
    return isNaN(parsed) ? 0 : parsed
}

function inboxAnswered(gn, data) {
    var conversations = listOf(data, "conversations").slice()
    conversations.sort(function (a, b) { return timeOf(b) - timeOf(a) })
    gn.inboxEntries = conversations
}

function senderOf(message) {
    if (message.sender_id !== undefined)
        return String(message.sender_id)
    return JsonValues.isObject(message.sender) ? String(message.sender.id) : ""
}

// Open invitations of other players, the first of each sender.
function messagesAnswered(gn, data) {
    var messages = listOf(data, "messages")
    var own = String(gn.user.userId)
    var senders = {}
    var invites = []
    for (var i = 0; i < messages.length; ++i) {
        var message = messages[i]
        if (!JsonValues.isObject(message) || message.type !== "invite")
            continue
        var sender = senderOf(message)
        if (sender === own || senders[sender])
            continue
        var content = JsonValues.isObject(message.data) ? message.data : message.message
        if (JsonValues.isObject(content) && content.closed === true)
            continue
        senders[sender] = true
        invites.push(message)
    }
    gn.messages = messages
    gn.invites = invites
}

function statusOf(user) {
    return JsonValues.isObject(user) && user.status !== undefined && user.status !== null ? String(user.status) : "z"
}

function sortUserListByStatusAndName(list) {
    if (!Array.isArray(list))
        return list
    list.sort(function (a, b) {
        var first = statusOf(a)
        var second = statusOf(b)
        if (first !== second)
            return first < second ? -1 : 1
        var posA = JsonValues.isObject(a) && typeof a.pos === "number" ? a.pos : 0
        var posB = JsonValues.isObject(b) && typeof b.pos === "number" ? b.pos : 0
        return posA - posB
    })
    return list
}

// The picture's public address: the service's address without its "/api/", then the
// picture's path.
function uploadImage(gn, fileUrl, fileExists, callback) {
    var answer = typeof callback === "function" ? callback : function () {}
    if (!fileExists) {
        console.log("Error: File at location", fileUrl, "does not exist.")
        answer(false, null)
        return
    }
    gn.api.uploadImage(fileUrl, function (request, response) {
        var data = response && response.status === "success" ? response.data : null
        if (typeof data === "string") {
            try {
                data = JSON.parse(data)
            } catch (e) {
                data = null
            }
        }
        if (!JsonValues.isObject(data) || !data.url) {
            answer(false, "")
            return
        }
        var base = String(gn.hostingUrl).replace("/api/", "")
        var path = String(data.url)
        answer(true, base + (path.charAt(0) === "/" ? "" : "/") + path)
    })
}

// ---- levels

// A copy of the caller's parameters that keeps its callback.
function copyOf(params) {
    if (!JsonValues.isObject(params))
        return {}
    var request = JsonValues.copy(params)
    if (typeof params.callback === "function")
        request.callback = params.callback
    return request
}

function saveLevel(gn, params) {
    var request = copyOf(params)
    if (request.data !== undefined && typeof request.data !== "string")
        request.data = JSON.stringify(request.data)
    gn.api.saveLevel(request)
}

function withLevelId(name, levelId, send) {
    if (!levelId) {
        console.error("ERROR: OXGN:", name, "needs a level id, got", levelId)
        return
    }
    send(levelId)
}

function rateLevel(gn, params) {
    var request = copyOf(params)
    if (!request.levelId && !request.level_id) {
        console.error("ERROR: OXGN: rateLevel needs a levelId")
        return
    }
    gn.api.rateLevel(request)
}

function setCurrentLevel(gn, level) {
    var record = JsonValues.isObject(level) ? level : {}
    var data = record.data
    if (typeof data === "string") {
        try {
            data = JSON.parse(data)
        } catch (e) {
            // Not JSON: the raw value.
        }
    }
    gn.currentLevelId = Number(record.id) || 0
    gn.currentLevelName = record.name !== undefined && record.name !== null ? String(record.name) : ""
    gn.currentLevelData = data
    gn.currentLevelDataVerbose = record
}

// Handles an answer to a level action; false for any other action.
function levelAnswered(gn, request, data) {
    var signals = {save_level: "levelSaved", get_level: "levelLoaded", play_level: "levelPlayed",
        download_level: "levelDownloaded", rate_level: "levelRated"}
    var action = request.action
    if (signals.hasOwnProperty(action)) {
        setCurrentLevel(gn, data)
        gn[signals[action]](gn.currentLevelId)
        return true
    }
    switch (action) {
    case "get_levels":
        gn.allLevels = data
        gn.levelsLoaded()
        return true
    case "get_user_levels":
        var levels = JsonValues.isObject(data) ? data : {levels: listOf(data, "levels")}
        levels.request = JSON.parse(JSON.stringify(request, function (key, value) {
            return key === "callback" || key === "token" ? undefined : value
        }))
        gn.userLevels = levels
        gn.userLevelsLoaded()
        return true
    case "get_user_best_levels":
        var best = JsonValues.isObject(data) ? data : {}
        best.time_limit = request.time_limit
        gn.userBestLevels = best
        gn.userBestLevelsLoaded()
        return true
    case "delete_level":
        if (data !== true)
            console.log("OXGN: delete_level answered", JSON.stringify(data),
                        "- the level may have been deleted elsewhere")
        gn.currentLevelId = 0
        gn.currentLevelName = ""
        gn.currentLevelData = undefined
        gn.currentLevelDataVerbose = undefined
        gn.levelDeleted(request.level_id)
        return true
    }
    return false
}
