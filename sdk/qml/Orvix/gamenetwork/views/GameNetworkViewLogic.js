.pragma library

// The game network views' decisions that need no items: the request counter, which of the six
// leaderboard lists an answer belongs to, the local player's own row, how achievement records
// reach the project's achievements, which achievement definitions go to the service, and which
// remote pictures may load.

// The loading counter: raised and lowered by the facade; never below 0, even when more
// answers than requests arrive (error answers for dropped requests, say).
function clampCounter(value) {
    var number = Number(value)
    return isFinite(number) && number > 0 ? Math.floor(number) : 0
}

// Time frames of the leaderboard screen and the time limits (hours) of the lists.
var timeFrames = ["alltime", "week", "day"]

function timeLimitForTimeFrame(timeFrame) {
    if (timeFrame === "day")
        return 24
    if (timeFrame === "week")
        return 168
    return 0
}

function timeFrameForTimeLimit(timeLimit) {
    var hours = Number(timeLimit)
    if (hours === 24)
        return "day"
    if (hours === 168)
        return "week"
    return "alltime"
}

function isTrue(value) {
    return value === true || value === "true" || value === 1 || value === "1"
}

// The name of one of the six lists: time frame and "friends" or "all".
function listName(timeFrame, friendsOnly) {
    return timeFrameForTimeLimit(timeLimitForTimeFrame(timeFrame)) + (friendsOnly ? "Friends" : "All")
}

// The list a "get_scores" request's answer fills, by its "time_limit" and "friends_only".
function listNameForRequest(request) {
    if (!request)
        return listName("alltime", false)
    return listName(timeFrameForTimeLimit(request.time_limit), isTrue(request.friends_only))
}

// The score rows of a "get_scores" answer: the answer itself when it is a list, else its
// "scores".
function scoreRows(data) {
    if (Array.isArray(data))
        return data
    if (data && Array.isArray(data.scores))
        return data.scores
    return []
}

// The page information of one list in the facade's page information ("get_scores", then
// leaderboard, friends flag and time limit), or null.
function pageInfo(pages, leaderboard, friendsOnly, timeLimit) {
    var tree = pages && pages.get_scores && typeof pages.get_scores === "object" ? pages.get_scores : null
    if (!tree || !tree[leaderboard])
        return null
    var byFlag = tree[leaderboard][friendsOnly ? "true" : "false"]
    if (byFlag === undefined)
        byFlag = tree[leaderboard][friendsOnly]
    if (!byFlag)
        return null
    var leaf = byFlag[String(timeLimit)]
    return leaf ? leaf : null
}

// The local player's own row below the page: shown when his position (0-based) is known and
// not on the page, that is at least the page size, and the page has no row of his (a friends
// list counts positions among all players). Null otherwise.
function ownRow(info, rows, localUserId) {
    if (!info)
        return null
    var list = Array.isArray(rows) ? rows : []
    for (var i = 0; localUserId && i < list.length; ++i) {
        if (rowUser(list[i]).id === localUserId)
            return null
    }
    var pos = Number(info.pos)
    var perPage = Number(info.perPage)
    if (info.pos === undefined || info.pos === null || !isFinite(pos) || pos < 0 || !(perPage > 0))
        return null
    if (pos < perPage)
        return null
    return {pos: pos, value: info.value}
}

function showLoadMore(info) {
    return !!info && info.showLoadMoreButton === true
}

// The user record of a score row; a row without one names its user by id only.
function rowUser(row) {
    if (row && row.user && typeof row.user === "object")
        return row.user
    return row && row.user_id !== undefined ? {id: row.user_id} : {}
}

// The name a row shows for its user: the screen name, else (for the default name) the id.
function rowUserName(user) {
    if (user && user.screen_name)
        return String(user.screen_name)
    return user && user.id !== undefined ? String(user.id) : ""
}

function isFriendRow(row) {
    return !!row && (isTrue(row.is_friend) || isTrue(rowUser(row).is_friend))
}

function roundedScore(value) {
    var number = Number(value)
    return isFinite(number) ? Math.round(number) : 0
}

// Achievement records to the project's achievements.

var achievementFieldNames = {
    "awarded_at": "awardedAt",
    "updated_at": "updatedAt",
    "created_at": "createdAt",
    "registered_on_facebook": "registerOnFacebook",
    "picture_id": "pictureId"
}

function localFieldName(field) {
    if (achievementFieldNames[field])
        return achievementFieldNames[field]
    return field.replace(/_([a-z])/g, function (match, letter) { return letter.toUpperCase() })
}

// The value a local property of the type of `current` takes for "no value".
function emptyValueLike(current) {
    if (typeof current === "number")
        return 0
    if (typeof current === "boolean")
        return false
    return ""
}

function isPlain(value) {
    return value !== null && value !== undefined && typeof value !== "object"
}

// Sets one achievement item from its progress record: "counter", "awarded_at" and every
// other plain field of the record and of its "achievement" part, under the local name, for
// properties the item has. A null or object value resets the property.
function applyAchievementRecord(item, record) {
    var fields = {}
    var definition = record && record.achievement && typeof record.achievement === "object"
            ? record.achievement : {}
    var name
    for (name in definition)
        fields[name] = definition[name]
    for (name in record) {
        if (name !== "achievement")
            fields[name] = record[name]
    }
    for (name in fields) {
        if (name === "key" || name === "achievement")
            continue
        var local = localFieldName(name)
        if (!(local in item) || typeof item[local] === "function")
            continue
        var value = fields[name]
        if (isPlain(value))
            item[local] = value
        else if (value === null || typeof value === "object")
            item[local] = emptyValueLike(item[local])
    }
}

function resetAchievement(item) {
    var names = ["counter", "awardedAt", "updatedAt", "createdAt", "pictureId"]
    for (var i = 0; i < names.length; ++i) {
        if (names[i] in item)
            item[names[i]] = emptyValueLike(item[names[i]])
    }
}

function recordKey(record) {
    return record && record.achievement && typeof record.achievement === "object"
            ? record.achievement.key : undefined
}

// Applies the records to the items; an item without a record (or all of them, without
// records) loses its progress.
function applyAchievementRecords(items, records) {
    var byKey = {}
    var list = Array.isArray(records) ? records : []
    for (var i = 0; i < list.length; ++i) {
        var key = recordKey(list[i])
        if (key !== undefined && byKey[key] === undefined)
            byKey[key] = list[i]
    }
    for (var j = 0; j < items.length; ++j) {
        var item = items[j]
        if (!item)
            continue
        var record = byKey[item.key]
        if (record)
            applyAchievementRecord(item, record)
        else
            resetAchievement(item)
    }
}

function sameValue(first, second) {
    var a = first === undefined ? null : first
    var b = second === undefined ? null : second
    if (a === null || b === null)
        return a === b || (a === null && b === "") || (b === null && a === "")
    if (typeof a === "object" || typeof b === "object")
        return JSON.stringify(a) === JSON.stringify(b)
    return String(a) === String(b)
}

// The achievement definitions (request objects) to send with "save_achievement": those
// missing in the records or differing from their record in any field; all with `all`.
function achievementsToUpload(definitions, records, all) {
    var list = Array.isArray(records) ? records : []
    var result = []
    for (var i = 0; i < definitions.length; ++i) {
        var definition = definitions[i]
        if (all) {
            result.push(definition)
            continue
        }
        var stored = null
        for (var j = 0; j < list.length; ++j) {
            if (recordKey(list[j]) === definition.key) {
                stored = list[j].achievement
                break
            }
        }
        var differs = !stored
        for (var field in definition) {
            if (differs)
                break
            differs = !sameValue(definition[field], stored[field])
        }
        if (differs)
            result.push(definition)
    }
    return result
}

// Whether this start may send achievement definitions: a development build on a desktop, for
// the first records only.
function mayUploadAchievements(publishBuild, desktopPlatform, alreadyDone) {
    return !publishBuild && !!desktopPlatform && !alreadyDone
}

// Challenges.

function challengeUserName(user) {
    return user && user.screen_name ? String(user.screen_name) : "?name?"
}

function challengeScore(score) {
    return score && score.value !== undefined && score.value !== null ? String(score.value) : "-"
}

// Authentication: the warning before switching the user.
function switchWarningText(methods) {
    var email = !!methods && !!methods.email
    var facebook = !!methods && !!methods.facebook
    if (email && facebook)
        return "You can use your regiseterd email or facebook account to recover your account."
    if (email || facebook)
        return "You can use your regiseterd email to recover your account."
    return "Please connnect with email or facebook first, or you can not recover your account."
}

// Pictures of players: remote pictures load only from the service's own address, and only
// over https (plain http only when the service itself runs on this machine). Local pictures
// (resources, files) load as given; anything else does not load.
function origin(url) {
    var match = /^([a-z][a-z0-9+.-]*):\/\/([^\/?#]*)/i.exec(String(url))
    if (!match)
        return null
    var authority = match[2]
    var at = authority.lastIndexOf("@")
    if (at !== -1)
        return null
    return {scheme: match[1].toLowerCase(), authority: authority.toLowerCase(),
            host: authority.replace(/:\d+$/, "").toLowerCase()}
}

function isLoopbackHost(host) {
    return host === "127.0.0.1" || host === "localhost" || host === "[::1]"
}

function allowedPictureUrl(url, serviceUrl) {
    var text = url === undefined || url === null ? "" : String(url)
    if (!text)
        return ""
    var scheme = /^([a-z][a-z0-9+.-]*):/i.exec(text)
    if (!scheme)
        return text // a relative, local path
    var kind = scheme[1].toLowerCase()
    if (kind === "qrc" || kind === "file")
        return text
    if (kind !== "http" && kind !== "https")
        return ""
    var picture = origin(text)
    var service = origin(serviceUrl)
    if (!picture || !service || picture.authority !== service.authority
            || picture.scheme !== service.scheme)
        return ""
    if (picture.scheme === "https" || isLoopbackHost(service.host))
        return text
    return ""
}

// Social network: connects the player, asking for his friend list. The permission is added to
// the social-network item's read permissions for this connection when it is missing.
function connectWithFriendList(network) {
    if (!network || !network.facebookItem)
        return
    var item = network.facebookItem
    var permissions = item.readPermissions ? Array.prototype.slice.call(item.readPermissions) : []
    if (permissions.indexOf("user_friends") === -1) {
        permissions.push("user_friends")
        item.readPermissions = permissions
    }
    network.connectFacebookUser()
}
