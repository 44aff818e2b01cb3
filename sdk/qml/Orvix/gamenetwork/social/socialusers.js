.pragma library

// Users in the social pages: service user records, rows that hold one, and user objects.

// The service user record in a row: the row's "user" (scores), "other_user" or "sender"
// (conversations), or the row itself (search results, friends).
function recordOf(row) {
    if (!row || typeof row !== "object")
        return {}
    var candidates = [row.user, row.other_user, row.partner]
    for (var i = 0; i < candidates.length; ++i) {
        if (candidates[i] && typeof candidates[i] === "object")
            return candidates[i]
    }
    return row
}

// The user id of a row or record (0 when it has none).
function idOf(row) {
    var record = recordOf(row)
    var id = record.id !== undefined ? record.id
           : (row && row.user_id !== undefined ? row.user_id : record.user_id)
    var number = Number(id)
    return isNaN(number) ? 0 : number
}

// Fills a user object (GameNetworkUser) from a user object, a row or a record, or an id.
function fill(target, source) {
    if (!target || source === undefined || source === null)
        return
    if (typeof source !== "object") {
        target.userId = Number(source) || 0
        return
    }
    if (source.userId !== undefined && source.setFromMap !== undefined) {
        target.userId = source.userId
        target.nickName = source.nickName
        target.profileImageUrl = source.profileImageUrl
        target.locale = source.locale
        target.customData = source.customData
        target.isFriend = source.isFriend
        return
    }
    target.userId = idOf(source)
    target.setFromMap(recordOf(source))
}
