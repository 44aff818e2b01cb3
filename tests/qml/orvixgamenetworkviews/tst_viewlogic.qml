import QtQuick 2.12
import QtTest 1.2
import "qrc:/qml/Orvix/gamenetwork/views/GameNetworkViewLogic.js" as Logic

// The game network views' decisions without items: the loading counter, the list an answer
// fills, the own row, achievement records and uploads, the switch warning and which pictures
// may load.
TestCase {
    name: "GameNetworkViewLogic"

    function test_clampCounter_data() {
        return [
            {tag: "zero", value: 0, expected: 0},
            {tag: "positive", value: 3, expected: 3},
            {tag: "one extra answer", value: -1, expected: 0},
            {tag: "many extra answers", value: -25, expected: 0},
            {tag: "not a number", value: NaN, expected: 0},
            {tag: "undefined", value: undefined, expected: 0}
        ]
    }

    function test_clampCounter(data) {
        compare(Logic.clampCounter(data.value), data.expected)
    }

    function test_listForRequest_data() {
        return [
            {tag: "week, friends", request: {time_limit: 168, friends_only: true}, expected: "weekFriends"},
            {tag: "week, all", request: {time_limit: 168, friends_only: false}, expected: "weekAll"},
            {tag: "day, friends", request: {time_limit: 24, friends_only: true}, expected: "dayFriends"},
            {tag: "day, all", request: {time_limit: 24}, expected: "dayAll"},
            {tag: "all time", request: {time_limit: 0, friends_only: true}, expected: "alltimeFriends"},
            {tag: "other limit is all time", request: {time_limit: 48, friends_only: false}, expected: "alltimeAll"},
            {tag: "flags as text", request: {time_limit: "168", friends_only: "true"}, expected: "weekFriends"},
            {tag: "no request", request: null, expected: "alltimeAll"}
        ]
    }

    function test_listForRequest(data) {
        compare(Logic.listNameForRequest(data.request), data.expected)
    }

    function test_timeFrames() {
        compare(Logic.timeLimitForTimeFrame("alltime"), 0)
        compare(Logic.timeLimitForTimeFrame("week"), 168)
        compare(Logic.timeLimitForTimeFrame("day"), 24)
        compare(Logic.listName("week", true), "weekFriends")
    }

    function test_ownRow_data() {
        return [
            {tag: "position 120, page of 30", info: {pos: 120, perPage: 30, value: 77}, expected: {pos: 120, value: 77}},
            {tag: "last row of the page", info: {pos: 29, perPage: 30, value: 5}, expected: null},
            {tag: "first row after the page", info: {pos: 30, perPage: 30, value: 5}, expected: {pos: 30, value: 5}},
            {tag: "page grown by show more", info: {pos: 45, perPage: 60, value: 5}, expected: null},
            {tag: "unknown position", info: {pos: -1, perPage: 30, value: 0}, expected: null},
            {tag: "no position", info: {perPage: 30}, expected: null},
            {tag: "no page information", info: null, expected: null},
            {tag: "already on the page (friends)", info: {pos: 40, perPage: 30, value: 3},
                rows: [{user_id: 2, pos: 3}, {user: {id: 9}, pos: 40}], expected: null},
            {tag: "others on the page", info: {pos: 40, perPage: 30, value: 3},
                rows: [{user_id: 2, pos: 3}, {user: {id: 4}, pos: 12}], expected: {pos: 40, value: 3}}
        ]
    }

    function test_ownRow(data) {
        compare(Logic.ownRow(data.info, data.rows, 9), data.expected)
    }

    function test_pageInfo() {
        var leaf = {page: 1, perPage: 30, pos: 120}
        var tree = {get_scores: {board: {"true": {"168": leaf}}}, search_user: {page: 1}}
        compare(Logic.pageInfo(tree, "board", true, 168), leaf)
        compare(Logic.pageInfo(tree, "board", false, 168), null)
        compare(Logic.pageInfo(tree, "board", true, 24), null)
        compare(Logic.pageInfo(tree, "other", true, 168), null)
        compare(Logic.pageInfo(undefined, "board", true, 168), null)
    }

    function test_rowUser() {
        compare(Logic.rowUser({user: {id: 3, screen_name: "ada"}}).screen_name, "ada")
        compare(Logic.rowUser({user_id: 4}).id, 4)
        compare(Logic.rowUserName({id: 4}), "4")
        compare(Logic.rowUserName({id: 4, screen_name: "<b>bob</b>"}), "<b>bob</b>")
        verify(Logic.isFriendRow({is_friend: true}))
        verify(!Logic.isFriendRow({user_id: 4}))
    }

    function test_scoreRows() {
        compare(Logic.scoreRows([{value: 1}]).length, 1)
        compare(Logic.scoreRows({scores: [{value: 1}, {value: 2}]}).length, 2)
        compare(Logic.scoreRows(null), [])
        compare(Logic.scoreRows({scores: "x"}), [])
    }

    function test_allowedPictureUrl_data() {
        var service = "https://games.example.org/api/"
        var local = "http://127.0.0.1:4711/api/"
        return [
            {tag: "service picture over https", url: "https://games.example.org/pictures/1.png", service: service, allowed: true},
            {tag: "other host", url: "https://evil.example.com/1.png", service: service, allowed: false},
            {tag: "host as prefix of another", url: "https://games.example.org.evil.com/1.png", service: service, allowed: false},
            {tag: "user part hides the host", url: "https://games.example.org@evil.com/1.png", service: service, allowed: false},
            {tag: "plain http to the service", url: "http://games.example.org/pictures/1.png", service: service, allowed: false},
            {tag: "other port", url: "https://games.example.org:8443/1.png", service: service, allowed: false},
            {tag: "local service over http", url: "http://127.0.0.1:4711/client/flags/v1/DE.png", service: local, allowed: true},
            {tag: "local service, other port", url: "http://127.0.0.1:4712/x.png", service: local, allowed: false},
            {tag: "no service address", url: "https://games.example.org/1.png", service: "", allowed: false},
            {tag: "ftp", url: "ftp://games.example.org/1.png", service: service, allowed: false},
            {tag: "javascript", url: "javascript:alert(1)", service: service, allowed: false},
            {tag: "data", url: "data:image/png;base64,AAAA", service: service, allowed: false},
            {tag: "resource", url: "qrc:/images/player.png", service: service, allowed: true},
            {tag: "relative file", url: "../assets/player.png", service: service, allowed: true},
            {tag: "empty", url: "", service: service, allowed: false}
        ]
    }

    function test_allowedPictureUrl(data) {
        compare(Logic.allowedPictureUrl(data.url, data.service), data.allowed ? data.url : "")
    }

    function test_switchWarningText_data() {
        return [
            {tag: "both", methods: {email: true, facebook: true},
                expected: "You can use your regiseterd email or facebook account to recover your account."},
            {tag: "e-mail", methods: {email: true},
                expected: "You can use your regiseterd email to recover your account."},
            {tag: "none", methods: {}, expected: "connnect"},
            {tag: "no map", methods: undefined, expected: "connnect"}
        ]
    }

    function test_switchWarningText(data) {
        var text = Logic.switchWarningText(data.methods)
        if (data.expected === "connnect")
            compare(text.indexOf("Please connnect with"), 0)
        else
            compare(text, data.expected)
    }

    function definition(key, points) {
        return {key: key, target: 1, points: points, name: key, description: "", icon: "", data: "",
            registered_on_facebook: true}
    }

    function record(definitionObject, counter) {
        var achievement = {}
        for (var name in definitionObject)
            achievement[name] = definitionObject[name]
        achievement.updated_at = "2026-01-01T00:00:00Z"
        return {achievement: achievement, counter: counter, awarded_at: null}
    }

    function test_achievementsToUpload_data() {
        var first = definition("first", 5)
        var second = definition("second", 10)
        var changed = definition("second", 20)
        return [
            {tag: "all known and equal", records: [record(first, 0), record(second, 0)], all: false, expected: []},
            {tag: "one missing", records: [record(first, 0)], all: false, expected: ["second"]},
            {tag: "one changed", records: [record(first, 0), record(changed, 0)], all: false, expected: ["second"]},
            {tag: "no records", records: [], all: false, expected: ["first", "second"]},
            {tag: "all asked for", records: [record(first, 0), record(second, 0)], all: true, expected: ["first", "second"]}
        ]
    }

    function test_achievementsToUpload(data) {
        var definitions = [definition("first", 5), definition("second", 10)]
        var result = Logic.achievementsToUpload(definitions, data.records, data.all)
        compare(result.map(function (entry) { return entry.key }), data.expected)
    }

    function test_mayUploadAchievements_data() {
        return [
            {tag: "development desktop, first records", publish: false, desktop: true, done: false, expected: true},
            {tag: "publish build", publish: true, desktop: true, done: false, expected: false},
            {tag: "mobile", publish: false, desktop: false, done: false, expected: false},
            {tag: "later records", publish: false, desktop: true, done: true, expected: false}
        ]
    }

    function test_mayUploadAchievements(data) {
        compare(Logic.mayUploadAchievements(data.publish, data.desktop, data.done), data.expected)
    }

    function test_applyAchievementRecords() {
        var first = {key: "first", counter: 0, awardedAt: "", updatedAt: "", createdAt: "", pictureId: 0,
            registerOnFacebook: true, name: "First", points: 5}
        var second = {key: "second", counter: 4, awardedAt: "2020-01-01T00:00:00Z", updatedAt: "x",
            createdAt: "y", pictureId: 3, registerOnFacebook: true, name: "Second", points: 5}
        Logic.applyAchievementRecords([first, second], [
            {achievement: {key: "first", name: "First of all", picture_id: 7, registered_on_facebook: false,
                    created_at: null, data: {nested: true}},
                counter: 2, awarded_at: "2026-02-03T04:05:06Z", just_awarded: true}])
        compare(first.counter, 2)
        compare(first.awardedAt, "2026-02-03T04:05:06Z")
        compare(first.name, "First of all")
        compare(first.pictureId, 7)
        compare(first.registerOnFacebook, false)
        compare(first.createdAt, "")
        // Without a record, the progress is gone.
        compare(second.counter, 0)
        compare(second.awardedAt, "")
        compare(second.pictureId, 0)
        compare(second.name, "Second")

        first.counter = 5
        Logic.applyAchievementRecords([first], null)
        compare(first.counter, 0)
        compare(first.awardedAt, "")
    }

    function test_challengeTexts() {
        compare(Logic.challengeUserName({screen_name: "ada"}), "ada")
        compare(Logic.challengeUserName(null), "?name?")
        compare(Logic.challengeScore({value: 12}), "12")
        compare(Logic.challengeScore(null), "-")
    }
}
