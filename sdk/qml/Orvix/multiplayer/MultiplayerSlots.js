.pragma library

// Player slots and how they match the room's players. A slot is a MultiplayerUser; slot 0 is
// the local user. An auto slot has a negative id (slot j starts with -j-1); an invited slot
// holds a friend who has not joined yet; a joined slot holds a remote player, with the auto id
// it had before in `autoUserId`. The room's players ("actors") carry their game network user id
// in the property "oxgn" and the ranking they brought in "ranking".

function makeAuto(slot, autoId) {
    slot.userId = autoId
    slot.autoUserId = autoId
    slot.nickName = "Auto"
    slot.invited = false
    slot.connected = false
    slot.activeTurn = false
    slot.leader = false
    slot.ranking = -1
}

// `user` is {userId, name}.
function makeInvited(slot, user) {
    slot.userId = user.userId
    slot.nickName = user.name !== undefined ? String(user.name) : ""
    slot.invited = true
    slot.connected = false
}

function slotOf(slots, userId) {
    for (var i = 0; i < slots.length; ++i) {
        if (slots[i].userId === userId)
            return slots[i]
    }
    return null
}

// The invited users of the slots, as {name, userId}.
function invitedUsers(slots) {
    var list = []
    for (var j = 1; j < slots.length; ++j) {
        if (slots[j].invited)
            list.push({name: slots[j].nickName, userId: slots[j].userId})
    }
    return list
}

function countEnabled(slots) {
    var count = 0
    for (var j = 0; j < slots.length; ++j) {
        if (slots[j].enabled)
            ++count
    }
    return count
}

// The auto id a slot takes when its player leaves: starting from minus the number of enabled
// slots, every auto slot met in slot order whose id is at least the candidate moves the
// candidate to its id plus one.
function freeAutoId(slots, enabledCount) {
    var candidate = -enabledCount
    for (var j = 0; j < slots.length; ++j) {
        var s = slots[j]
        if (s.userId < 0 && s.userId >= candidate)
            candidate = s.userId + 1
    }
    return candidate
}

// The slot a newcomer without a slot of his own takes: the free enabled auto slot with the
// highest (closest to zero) id, or null.
function slotForNewcomer(slots) {
    var best = null
    for (var j = 1; j < slots.length; ++j) {
        var s = slots[j]
        if (s.userId < 0 && s.enabled && !s.connected && !s.invited && (!best || s.userId > best.userId))
            best = s
    }
    return best
}

// What the other slots hold: {connected (not invited), invited, missingInvited (not connected)}.
function occupancy(slots) {
    var counts = {connected: 0, invited: 0, missingInvited: 0}
    for (var j = 1; j < slots.length; ++j) {
        var s = slots[j]
        if (s.invited) {
            ++counts.invited
            if (!s.connected)
                ++counts.missingInvited
        } else if (s.connected) {
            ++counts.connected
        }
    }
    return counts
}

// Actors

function actorUserId(actor) {
    return actor && actor.props && typeof actor.props.oxgn === "number" ? actor.props.oxgn : 0
}

function actorByNr(actors, nr) {
    for (var i = 0; i < actors.length; ++i) {
        if (actors[i].nr === nr)
            return actors[i]
    }
    return null
}

function actorByUserId(actors, userId) {
    for (var i = 0; i < actors.length; ++i) {
        if (actorUserId(actors[i]) === userId)
            return actors[i]
    }
    return null
}

// The ranking an actor brought into the room, or `otherwise` when he brought none.
function actorRanking(actor, otherwise) {
    return actor && actor.props && typeof actor.props.ranking === "number" ? actor.props.ranking : otherwise
}

// Matching the room

// Why a room whose slot list is `ids` (auto ids included) and whose invited users are
// `invited` does not match its actors, as the line to log; "" when it matches.
function roomMismatch(actors, ids, invited, myId) {
    var actorIds = []
    var i
    for (i = 0; i < actors.length; ++i) {
        var id = actorUserId(actors[i])
        actorIds.push(id)
        if (id !== myId && ids.indexOf(id) === -1)
            return "Unknown player with ID " + id + " existed when joining a room, must leave game"
    }
    for (i = 0; i < ids.length; ++i) {
        var known = ids[i]
        if (known > 0 && actorIds.indexOf(known) === -1
                && !invited.some(function (u) { return u.userId === known }))
            return "Known player with ID " + known + " did not exist when joining a room, must leave game"
    }
    return ""
}

// The local player's place in the room's slot list: his own id, else the enabled auto slot
// with the highest (closest to zero) id; -1 when there is none.
function localPlace(ids, enabled, myId) {
    var place = ids.indexOf(myId)
    if (place !== -1)
        return place
    for (var i = 0; i < ids.length; ++i) {
        if (ids[i] < 0 && enabled[i] !== false && (place === -1 || ids[i] > ids[place]))
            place = i
    }
    return place
}

// The open rooms of a lobby list whose properties equal all of `properties`.
function countOpenRooms(rooms, properties) {
    var count = 0
    for (var i = 0; i < rooms.length; ++i) {
        if (!rooms[i].open)
            continue
        var match = true
        for (var key in properties) {
            if (!rooms[i].props || rooms[i].props[key] !== properties[key])
                match = false
        }
        if (match)
            ++count
    }
    return count
}
