.pragma library

// Who leads the room and whose turn comes next. Only the leader decides turns; the others ask
// him with a message.

// The leader: the accepted one (`leaderId`) while he is connected, else the lowest connected
// user id (0 when nobody with a user id is connected).
function currentLeader(connectedIds, leaderId) {
    if (leaderId !== 0 && connectedIds.indexOf(leaderId) !== -1)
        return leaderId
    var lowest = 0
    for (var i = 0; i < connectedIds.length; ++i) {
        if (connectedIds[i] > 0 && (lowest === 0 || connectedIds[i] < lowest))
            lowest = connectedIds[i]
    }
    return lowest
}

// The user id of the next enabled slot after the active player's, `step` slots at a time
// (1 forwards, -1 backwards), cyclic over the slots. When the active player left, the search
// starts at the slot he left (the one whose `oldUserId` is his id). `fallbackId` when no slot
// is enabled.
function nextTurnUserId(slots, activePlayer, step, fallbackId) {
    var n = slots.length
    var start = activePlayer ? slots.indexOf(activePlayer) : 0
    if (activePlayer && start === -1)
        start = 0
    if (activePlayer && activePlayer.userId !== undefined) {
        for (var j = 0; j < n; ++j) {
            if (slots[j].oldUserId !== 0 && slots[j].oldUserId === activePlayer.userId)
                start = j
        }
    }
    for (var i = 1; i <= n; ++i) {
        var s = slots[((start + step * i) % n + n) % n]
        if (s.enabled)
            return s.userId
    }
    return fallbackId
}
