.pragma library
.import "socialdates.js" as Dates

// The chat of the social views as plain functions: service messages become chat messages
// {id, author ("me" or the other user's id), text, approved, time, date, actions, timestamp},
// and the messages sent from this device wait as temporary messages until the service has
// them.

var hourMs = 3600000

function payloadOf(message) {
    var payload = message.message !== undefined ? message.message : message.data
    return payload !== null && typeof payload === "object" ? payload : {}
}

function textOf(value) {
    if (value === undefined || value === null)
        return ""
    return typeof value === "string" ? value : String(value)
}

function senderOf(message) {
    var sender = message.sender_id !== undefined ? message.sender_id : message.user_id
    return sender === undefined || sender === null ? "" : String(sender)
}

function timeOf(message) {
    var value = message.created_at !== undefined ? message.created_at : message.timestamp
    var date = Dates.parseUtc(value)
    return date ? date.getTime() : NaN
}

function isUnread(message, localUserId) {
    if (senderOf(message) === String(localUserId))
        return false
    return message.unread === true || message.read === false
}

function stateOf(message) {
    var payload = payloadOf(message)
    var state = message.state !== undefined ? message.state
              : message.status !== undefined ? message.status
              : payload.state !== undefined ? payload.state : payload.status
    return textOf(state)
}

// The service's messages in the order they were sent: by time, then by id.
function oldestFirst(messages) {
    var list = Array.isArray(messages) ? messages.slice() : []
    var indexed = list.map(function (message, index) {
        return {message: message, index: index}
    })
    indexed.sort(function (a, b) {
        var ta = timeOf(a.message), tb = timeOf(b.message)
        if (!isNaN(ta) && !isNaN(tb) && ta !== tb)
            return ta - tb
        var ia = Number(a.message.id), ib = Number(b.message.id)
        if (!isNaN(ia) && !isNaN(ib) && ia !== ib)
            return ia - ib
        return a.index - b.index
    })
    return indexed.map(function (entry) { return entry.message })
}

// Chat messages for the service's messages with one other user; messages with anybody else
// are left out. context: {localUserId, otherUserId, otherUserName, lateJoinEnabled, now (a
// Date), playWithInvitation (the "Play" action carries the whole invitation, not its room)}.
function processMessages(messages, context) {
    var me = String(context.localUserId)
    var other = String(context.otherUserId)
    var otherName = textOf(context.otherUserName)
    var result = []
    var lastInvite = null
    var lastFriendRequest = null
    var ordered = oldestFirst(messages)
    for (var i = 0; i < ordered.length; ++i) {
        var message = ordered[i]
        if (!message || typeof message !== "object")
            continue
        // Only the messages between the two users.
        var sender = senderOf(message)
        var own = sender === me
        if (!own && sender !== other)
            continue
        if (own && message.receiver_id !== undefined && String(message.receiver_id) !== other)
            continue
        var payload = payloadOf(message)
        var entry = {id: message.id, author: own ? "me" : other, text: "", approved: true,
            time: "", date: "", actions: [], timestamp: timeOf(message)}
        switch (message.type) {
        case "invite":
            entry.text = textOf(payload.inviteText !== undefined ? payload.inviteText : payload.text)
            var closed = payload.closed === true
            if (!own && (!closed || context.lateJoinEnabled)) {
                if (lastInvite)
                    lastInvite.actions = []
                entry.actions = [{name: qsTr("Play"), type: "play",
                                  param: context.playWithInvitation ? payload : textOf(payload.room)}]
                lastInvite = entry
            }
            break
        case "friend_request":
            var requestText = textOf(payload.text)
            if (!requestText)
                requestText = qsTr("Please add me as a friend.")
            entry.text = own ? qsTr("Friend request to %1 sent:\n%2").arg(otherName).arg(requestText)
                             : qsTr("%1 sent a friend request:\n%2").arg(otherName).arg(requestText)
            if (!own && stateOf(message) === "requested") {
                if (lastFriendRequest)
                    lastFriendRequest.actions = []
                entry.actions = [{name: qsTr("Accept"), param: other, type: "confirm"}]
                lastFriendRequest = entry
            }
            break
        case "friend_response":
            entry.text = own ? qsTr("Friend request from %1 accepted.").arg(otherName)
                             : qsTr("%1 accepted your friend request.").arg(otherName)
            break
        case "text":
            entry.text = textOf(payload.text)
            break
        default:
            continue
        }
        result.push(entry)
    }
    return addHeadings(result, context.now)
}

// Sets "time" and "date" of the messages that start a heading: the first one, one more than
// an hour after the last heading, and one whose date text differs; today's date is shown only
// at the first heading of today.
function addHeadings(chatMessages, now) {
    now = now instanceof Date ? now : new Date()
    var todayText = Dates.prettyDateAndTime(now, now).date
    var lastTime = NaN
    var lastDate = ""
    for (var i = 0; i < chatMessages.length; ++i) {
        var entry = chatMessages[i]
        entry.time = ""
        entry.date = ""
        if (isNaN(entry.timestamp))
            continue
        var pretty = Dates.prettyDateAndTime(entry.timestamp, now)
        if (!isNaN(lastTime) && entry.timestamp - lastTime <= hourMs && pretty.date === lastDate)
            continue
        entry.time = pretty.time
        entry.date = pretty.date === todayText && lastDate === todayText ? "" : pretty.date
        lastTime = entry.timestamp
        lastDate = pretty.date
    }
    return chatMessages
}

// The ids of the own text messages among the service's messages.
function ownTextMessageIds(messages, localUserId) {
    var ids = []
    var me = String(localUserId)
    var list = Array.isArray(messages) ? messages : []
    for (var i = 0; i < list.length; ++i) {
        if (list[i] && list[i].type === "text" && senderOf(list[i]) === me)
            ids.push(String(list[i].id))
    }
    return ids
}

// The temporary messages whose id the service's own text messages do not have yet.
function remainingTemporary(temporary, messages, localUserId) {
    var known = ownTextMessageIds(messages, localUserId)
    return (temporary || []).filter(function (entry) {
        return known.indexOf(String(entry.id)) === -1
    })
}

// The id of the newest of the service's messages (0 for none), the one a chat is in sync with.
function newestMessageId(messages) {
    var ordered = oldestFirst(messages)
    return ordered.length ? ordered[ordered.length - 1].id : 0
}

function anyUnread(messages, localUserId) {
    var list = Array.isArray(messages) ? messages : []
    for (var i = 0; i < list.length; ++i) {
        if (list[i] && isUnread(list[i], localUserId))
            return true
    }
    return false
}

// A new temporary (not yet approved) message of the local user.
function temporaryMessage(localId, text, now) {
    var date = now instanceof Date ? now : new Date()
    var pretty = Dates.prettyDateAndTime(date, date)
    return {id: localId, author: "me", text: textOf(text), approved: false, time: pretty.time,
        date: "", actions: [], timestamp: date.getTime()}
}

// The temporary messages after the service accepted the one with `localId` as `serverId`.
function confirmTemporary(temporary, localId, serverId) {
    return (temporary || []).map(function (entry) {
        if (entry.id !== localId)
            return entry
        var copy = {}
        for (var key in entry)
            copy[key] = entry[key]
        copy.id = serverId
        copy.approved = true
        return copy
    })
}

// The temporary messages without the one with `localId` (a send that failed).
function removeTemporary(temporary, localId) {
    return (temporary || []).filter(function (entry) { return entry.id !== localId })
}
