.pragma library
.import "../../gamenetwork/social/socialdates.js" as Dates

// The multiplayer screens' logic without items: user names, dates, the selection rule of the
// player selection and the chat's message list.

function text(value) {
    return value === undefined || value === null ? "" : String(value)
}

// A user record of the service ("id", "screen_name") or a user object ("userId", "name").
function userId(user) {
    if (!user)
        return 0
    if (user.userId !== undefined)
        return Number(user.userId) || 0
    return Number(user.id) || 0
}

function userName(user) {
    if (!user)
        return ""
    if (user.userId !== undefined && user.name !== undefined)
        return text(user.name)
    var name = text(user.screen_name || user.name || user.nickName)
    return name ? name : "Player " + userId(user)
}

function displayName(user, localUserId) {
    var name = userName(user)
    return localUserId && userId(user) === localUserId ? "Me (" + name + ")" : name
}

// Times from the service and their {time, date} texts, as the social views show them.
function parseUtc(utcText) {
    return Dates.parseUtc(utcText)
}

function prettyDateAndTime(utcText, now) {
    return Dates.prettyDateAndTime(utcText, now)
}

// Whether one more player may be picked: never the local user, at most playerCount - 1.
function canSelect(selected, user, playerCount, localUserId) {
    var id = userId(user)
    if (id <= 0 || id === localUserId)
        return false
    for (var i = 0; i < selected.length; ++i) {
        if (selected[i].userId === id)
            return false
    }
    return selected.length < playerCount - 1
}

function selectionHeadline(freeSlots) {
    return freeSlots > 1 ? "Invite up to " + freeSlots + " players to play with you."
                         : "Invite a player to play with you."
}

// The friend-status line of a user row of the player selection.
function friendStatusText(user, localUserId) {
    if (userId(user) === localUserId)
        return "This is you"
    switch (user.status) {
    case "confirmed": return "You are friends!"
    case "pending": return "Waiting for friendship confirmation"
    case "requested": return "Friendship already requested"
    default: return ""
    }
}

// A copy of the user records sorted by the game network's rule (status, then position).
function sortedUsers(network, list) {
    var copy = Array.isArray(list) ? list.slice() : []
    return network && typeof network.sortUserListByStatusAndName === "function"
            ? network.sortUserListByStatusAndName(copy) : copy
}

function messageTime(message) {
    return message.created_at || message.timestamp || message.time || ""
}

// The chat rows of the service's messages with one user, oldest first: each row has "id",
// "author" ("me" or the other user's id), "text", "approved", "time", "date" (the heading,
// empty for none) and "actions" ([{name, param, type}]). `options`: localUserId, otherUserId,
// otherName, lateJoin, now.
function chatRows(messages, options) {
    var sorted = (messages || []).slice()
    sorted.sort(function (a, b) {
        var ta = parseUtc(messageTime(a)), tb = parseUtc(messageTime(b))
        var diff = (ta ? ta.getTime() : 0) - (tb ? tb.getTime() : 0)
        return diff !== 0 ? diff : (Number(a.id) || 0) - (Number(b.id) || 0)
    })
    var rows = []
    var newestInvite = -1
    var newestRequest = -1
    var lastHeading = null
    var lastHeadingDate = ""
    for (var i = 0; i < sorted.length; ++i) {
        var message = sorted[i]
        var content = message.message || message.data || {}
        var own = Number(message.sender_id) === options.localUserId
        var row = {id: message.id, author: own ? "me" : String(options.otherUserId), text: "",
                   approved: true, time: "", date: "", actions: []}
        switch (message.type) {
        case "invite":
            row.text = text(content.inviteText || content.text)
            if (!own && (!content.closed || options.lateJoin)) {
                row.actions = [{name: "Play", param: content, type: "play"}]
                newestInvite = rows.length
            }
            break
        case "friend_request":
            var requestText = text(content.text) || "Please add me as a friend."
            row.text = own ? "Friend request to " + options.otherName + " sent:\n" + requestText
                           : options.otherName + " sent a friend request:\n" + requestText
            // A request that the service marks with a state other than "requested" (answered
            // already) offers nothing.
            var state = message.state || content.state
            if (!own && (!state || state === "requested")) {
                row.actions = [{name: "Accept", param: options.otherUserId, type: "confirm"}]
                newestRequest = rows.length
            }
            break
        case "friend_response":
            row.text = own ? "Friend request from " + options.otherName + " accepted."
                           : options.otherName + " accepted your friend request."
            break
        default:
            row.text = text(content.text)
        }
        var when = parseUtc(messageTime(message)) || options.now || new Date()
        var pretty = prettyDateAndTime(when, options.now)
        var headed = !lastHeading || when.getTime() - lastHeading.getTime() > 3600000
                || pretty.date !== lastHeadingDate
        if (headed) {
            row.time = pretty.time
            row.date = pretty.date === "Today" && lastHeading && lastHeadingDate === "Today"
                    ? "" : pretty.date
            lastHeading = when
            lastHeadingDate = pretty.date
        }
        rows.push(row)
    }
    // Only the newest open invite and the newest friend request keep their action.
    for (var j = 0; j < rows.length; ++j) {
        if (rows[j].actions.length === 0)
            continue
        var type = rows[j].actions[0].type
        if ((type === "play" && j !== newestInvite) || (type === "confirm" && j !== newestRequest))
            rows[j].actions = []
    }
    return rows
}

// An answer callback that runs `work` only while `item` still exists: answers of the game
// network may arrive after a screen was destroyed. The returned function looks up no names of
// the screen's document, whose context is gone with it.
function ifAlive(item, work) {
    return function () {
        if (item && typeof item.objectName === "string")
            return work.apply(null, arguments)
        return undefined
    }
}
