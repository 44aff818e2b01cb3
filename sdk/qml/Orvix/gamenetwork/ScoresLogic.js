.pragma library
.import "../core/jsonvalues.js" as JsonValues

// Scores, leaderboard pages and achievement progress of the game network: the local copies the
// views bind to, kept in step with the service's answers. `gn` is the game network.

function storedScores(gn) {
    var stored = gn.__storage.getValue("userScores")
    return JsonValues.isObject(stored) ? stored : JsonValues.copy(gn.userScores) || {}
}

function setScores(gn, scores) {
    gn.__storage.setValue("userScores", scores)
    gn.userScores = scores
}

function hasValue(entry) {
    return JsonValues.isObject(entry) && entry.value !== undefined && entry.value !== null
            && !isNaN(Number(entry.value))
}

function leaderboardKey(gn, leaderboard) {
    if (leaderboard === undefined || leaderboard === null || leaderboard === "")
        return gn.currentActiveLeaderboard
    return typeof leaderboard === "string" ? leaderboard : JSON.stringify(leaderboard)
}

// Sets the local highscore where the reported score improves it, then sends the score.
// Score and achievement reports ask for the social network's write permission when the game
// wants that.
function offerWritePermission(gn) {
    if (gn.askForWritePermissionsAtScoreOrAchievementSubmit
            && typeof gn.showWritePermissionDialogIfNotGrantedYet === "function")
        gn.showWritePermissionDialogIfNotGrantedYet()
}

function reportScore(gn, relative, score, leaderboard, challengeIds, sortOrder, data, useForFacebook) {
    var key = leaderboardKey(gn, leaderboard)
    var scores = storedScores(gn)
    var entry = scores[key]
    var missing = !hasValue(entry)
    if (!JsonValues.isObject(entry))
        entry = {pos: -1, value: -1}
    var current = missing ? undefined : Number(entry.value)
    var value = Number(score)
    var newValue
    if (relative) {
        newValue = (missing ? 0 : current) + value
    } else if (missing || current === 0
               || ((sortOrder === undefined || sortOrder === null || sortOrder === "highest_is_best")
                   && value > current)
               || (sortOrder === "lowest_is_best" && value < current)) {
        newValue = value
    }
    if (newValue !== undefined) {
        entry.value = newValue
        scores[key] = entry
        setScores(gn, scores)
        gn.newHighscore(key, newValue)
    }
    if (relative) {
        gn.api.reportRelativeScore(score, key, challengeIds, data)
        return
    }
    offerWritePermission(gn)
    gn.api.reportScore(score, key, challengeIds, sortOrder, data, useForFacebook !== false)
    var gameCenter = gn.gameCenterItem
    if (gameCenter && gameCenter.authenticated) {
        if (leaderboard !== undefined && leaderboard !== null && leaderboard !== "")
            gameCenter.reportScore(score, key)
        else
            gameCenter.reportScore(score)
    }
}

// The answer to "submit_score" or "add_score".
function scoreAnswered(gn, request, data) {
    var key = request.key
    var scores = storedScores(gn)
    var local = scores[key]
    var answer = JsonValues.isObject(data) ? data : {}
    if (hasValue(local)) {
        // A later report of this leaderboard still waits: this answer is already outdated.
        var waiting = gn.api.isRequestWithActionInQueue(request.action, key)
        if (!waiting && answer.value !== undefined
                && (Number(answer.value) !== Number(local.value) || answer.pos !== local.pos)) {
            local.value = answer.value
            local.pos = answer.pos
            scores[key] = local
            setScores(gn, scores)
        }
        if (!waiting)
            gn.userScoreInSync(key, local.value)
    }
    if (request.challenge_ids !== undefined && request.challenge_ids !== null) {
        if (Array.isArray(answer.challenges)) {
            for (var i = 0; i < answer.challenges.length; ++i) {
                var challenge = answer.challenges[i]
                var state = challenge ? challenge.state : undefined
                if (state === "completed")
                    gn.challengeCompleted(challenge)
                else if (state === "pending" || state === "public")
                    gn.challengeWithScoreSubmitted(challenge)
                else
                    console.log("OXGN: a challenge of the score answer has the state", state)
            }
        } else {
            console.log("OXGN: the score answer for challenges has no challenges:",
                        JSON.stringify(answer))
        }
    }
    if (answer.changed === true)
        gn.newHighscoreAfterServerApproval(key, answer.value, answer.value_change,
                                           answer.pos + 1, answer.pos_change)
}

// "get_user_scores": a map from leaderboard key to its record (a list of records is taken too).
function userScoresAnswered(gn, data) {
    var scores = {}
    if (Array.isArray(data)) {
        for (var i = 0; i < data.length; ++i) {
            if (JsonValues.isObject(data[i]) && data[i].key !== undefined)
                scores[data[i].key] = data[i]
        }
    } else if (JsonValues.isObject(data)) {
        scores = data
    }
    setScores(gn, scores)
    gn.userScoresInitiallySynced = true
}

function userHighscore(gn, leaderboard, asInteger) {
    var entry = gn.userScores ? gn.userScores[leaderboardKey(gn, leaderboard)] : undefined
    if (!hasValue(entry))
        return 0
    var value = Number(entry.value)
    return asInteger ? Math.round(value) : value
}

function userPosition(gn, leaderboard) {
    var entry = gn.userScores ? gn.userScores[leaderboardKey(gn, leaderboard)] : undefined
    if (!JsonValues.isObject(entry) || typeof entry.pos !== "number" || entry.pos < 0)
        return -1
    return entry.pos + 1
}

function userTotalPlayers(gn, leaderboard) {
    var entry = gn.userScores ? gn.userScores[leaderboardKey(gn, leaderboard)] : undefined
    return JsonValues.isObject(entry) && typeof entry.total_scores === "number" ? entry.total_scores : -1
}

// ---- pages

function pageKeys(friendsOnly, timeLimit) {
    return [String(!!friendsOnly), String(timeLimit === undefined || timeLimit === null ? 0 : timeLimit)]
}

function scoresPage(gn, key, friendsOnly, timeLimit) {
    var keys = pageKeys(friendsOnly, timeLimit)
    var all = gn.pageForRequestMetaData.get_scores
    var leaf = all && all[key] && all[key][keys[0]] ? all[key][keys[0]][keys[1]] : undefined
    return JsonValues.isObject(leaf) ? leaf : undefined
}

function getLeaderboardScores(gn, leaderboard, timeLimit, friendsOnly) {
    var key = leaderboardKey(gn, leaderboard)
    var limit = timeLimit === undefined || timeLimit === null ? 0 : timeLimit
    var leaf = scoresPage(gn, key, friendsOnly, limit)
    gn.api.getLeaderboardScores(key, !!friendsOnly, limit, leaf ? leaf.page : 1,
                                leaf ? leaf.perPage : gn.defaultPerPageCount)
}

function pageLeaf(gn, data) {
    var answer = JsonValues.isObject(data) ? data : {}
    var page = answer.page !== undefined ? answer.page : 1
    var perPage = answer.per_page !== undefined ? answer.per_page : gn.defaultPerPageCount
    return {page: page, perPage: perPage, totalCount: answer.total_count,
        showLoadMoreButton: answer.total_count > perPage * page,
        perSinglePage: gn.defaultPerPageCount, lastUpdated: String(Date.now()),
        pos: answer.pos, value: answer.value}
}

function pageAnswered(gn, request, data) {
    var all = JsonValues.copy(gn.pageForRequestMetaData) || {}
    var leaf = pageLeaf(gn, data)
    if (request.action === "search_user") {
        all.search_user = leaf
    } else {
        var keys = pageKeys(request.friends_only, request.time_limit)
        var tree = JsonValues.isObject(all.get_scores) ? all.get_scores : {}
        tree[request.key] = JsonValues.isObject(tree[request.key]) ? tree[request.key] : {}
        tree[request.key][keys[0]] = JsonValues.isObject(tree[request.key][keys[0]]) ? tree[request.key][keys[0]] : {}
        tree[request.key][keys[0]][keys[1]] = leaf
        all.get_scores = tree
    }
    gn.pageForRequestMetaData = all
    if (request.action === "get_scores") {
        gn.updateLeaderboardData(data, request)
        var view = gn.leaderboardView
        if (view && typeof view.updateLeaderboardData === "function")
            view.updateLeaderboardData(data, request)
    } else {
        var friends = JsonValues.isObject(data) && Array.isArray(data.friends) ? data.friends : []
        gn.userSearchResult = leaf.page > 1 ? (gn.userSearchResult || []).concat(friends) : friends
    }
}

function loadMore(gn, request) {
    if (!JsonValues.isObject(request))
        return
    if (request.action === "get_scores") {
        var leaf = scoresPage(gn, request.key, request.friends_only, request.time_limit)
        var perPage = leaf ? leaf.perPage : (request.per_page || gn.defaultPerPageCount)
        // The first page again, longer: the list grows from the top.
        gn.api.getLeaderboardScores(request.key, request.friends_only, request.time_limit,
                                    undefined, perPage + gn.defaultPerPageCount,
                                    request.sort_order)
    } else if (request.action === "search_user") {
        var search = gn.pageForRequestMetaData.search_user
        var page = JsonValues.isObject(search) ? search.page : 1
        gn.api.searchUser(request.query, page + 1,
                          JsonValues.isObject(search) ? search.perPage : gn.defaultPerPageCount)
    } else {
        console.log("OXGN: loadMore does not page the action", request.action)
    }
}

function searchUser(gn, query) {
    var all = JsonValues.copy(gn.pageForRequestMetaData) || {}
    delete all.search_user
    gn.pageForRequestMetaData = all
    gn.api.searchUser(query, 1, gn.defaultPerPageCount)
}

// ---- achievements

// The current UTC time as 2026-01-31T08:05:09Z.
function utcNow() {
    return new Date().toISOString().replace(/\.\d+Z$/, "Z")
}

function achievementOf(gn, key) {
    var list = gn.achievements || []
    for (var i = 0; i < list.length; ++i) {
        if (list[i] && typeof list[i] === "object" && list[i].key === key)
            return list[i]
    }
    return null
}

function setProgress(gn, list) {
    gn.__storage.setValue("userAchievements", list)
    gn.userAchievements = list
    applyProgress(gn, list)
}

// The declared achievements show the progress of their records.
function applyProgress(gn, list) {
    for (var i = 0; i < list.length; ++i) {
        var record = list[i]
        if (!JsonValues.isObject(record) || !JsonValues.isObject(record.achievement))
            continue
        var item = achievementOf(gn, record.achievement.key)
        if (!item)
            continue
        item.counter = Number(record.counter) || 0
        item.awardedAt = record.awarded_at
        if (record.achievement.updated_at !== undefined)
            item.updatedAt = record.achievement.updated_at
    }
}

function incrementAchievement(gn, key, amount, bannerVisible) {
    var steps = amount === undefined ? 1 : amount
    var item = achievementOf(gn, key)
    if (!item) {
        console.error("ERROR: OXGN: no achievement with the key", key)
        return
    }
    var list = JsonValues.copy(gn.userAchievements)
    if (!Array.isArray(list))
        list = []
    var index = -1
    for (var i = 0; i < list.length; ++i) {
        if (!JsonValues.isObject(list[i]) || !JsonValues.isObject(list[i].achievement)
                || list[i].achievement.key === undefined) {
            console.error("ERROR: OXGN: a stored achievement record has no key:",
                          JSON.stringify(list[i]))
            break
        }
        if (list[i].achievement.key === key) {
            index = i
            break
        }
    }
    var record = index >= 0 ? list[index]
                            : {achievement: item.generateServerRequestObject(), counter: 0,
                                awarded_at: null, just_awarded: false}
    if (record.awarded_at)
        return
    record.counter = Math.min((Number(record.counter) || 0) + steps, item.target)
    if (record.counter >= item.target) {
        record.awarded_at = utcNow()
        gn.achievementUnlocked(key)
    }
    if (index >= 0)
        list[index] = record
    else
        list.push(record)
    setProgress(gn, list)
    offerWritePermission(gn)
    gn.api.incrementAchievement(key, steps)
    var gameCenter = gn.gameCenterItem
    if (gameCenter && gameCenter.authenticated)
        gameCenter.reportAchievement(key, item.percent * 100, bannerVisible === true)
}

function unlockAchievement(gn, key, bannerVisible) {
    var item = achievementOf(gn, key)
    if (!item) {
        console.error("ERROR: OXGN: no achievement with the key", key)
        return
    }
    incrementAchievement(gn, key, item.target, bannerVisible)
}

function progressAnswered(gn, data) {
    var list = Array.isArray(data) ? data : []
    gn.__storage.setValue("userAchievements", list)
    var view = gn.achievementView
    if (view && typeof view.updateServerAchievementsFromClientAchievements === "function")
        view.updateServerAchievementsFromClientAchievements(list)
    else
        console.error("ERROR: OXGN: no achievement view to compare the achievements with")
    gn.userAchievements = list
    applyProgress(gn, list)
    gn.userAchievementsInitiallySynced = true
}

function progressAdded(gn, data) {
    var list = gn.__storage.getValue("userAchievements")
    if (!Array.isArray(list) || !JsonValues.isObject(data) || !JsonValues.isObject(data.achievement))
        return
    var key = data.achievement.key
    for (var i = 0; i < list.length; ++i) {
        if (!JsonValues.isObject(list[i]) || !JsonValues.isObject(list[i].achievement)
                || list[i].achievement.key === undefined) {
            console.error("ERROR: OXGN: a stored achievement record has no key: the list is cleared")
            gn.__storage.clearValue("userAchievements")
            gn.userAchievements = []
            return
        }
        if (list[i].achievement.key === key)
            list[i] = data
    }
    setProgress(gn, list)
    if (data.just_awarded === true)
        gn.achievementUnlockedAfterServerApproval(key)
}
