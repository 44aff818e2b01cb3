.pragma library
.import "../../gamenetwork/social/socialdates.js" as Dates

// The multiplayer screens' logic without items: user names, dates and the selection rule of
// the player selection. The chat's messages are those of the social views (socialchat.js).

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
