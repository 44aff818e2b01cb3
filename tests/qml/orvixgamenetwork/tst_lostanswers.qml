import QtQuick 2.12
import QtTest 1.2

// Writes whose answer is lost or unreadable: each user action counts once at the service and
// none is lost; the offline queue goes out by itself once the service is back.
GameNetworkTestCase {
    name: "GameNetworkLostAnswers"

    function progressOf(network, key) {
        var records = service.achievementProgress(network.user.userId)
        for (var i = 0; i < records.length; ++i) {
            if (records[i].achievement.key === key)
                return records[i].counter
        }
        return 0
    }

    function scoreOf(board) {
        var scores = service.scores(board)
        return scores.length > 0 ? scores[0].value : 0
    }

    function test_queueGoesOutWhenTheServiceIsBack() {
        var network = loggedInNetwork({connectionRetryInterval: 100})
        service.reachable = false
        network.api.reportScore(7, "board")
        tryCompare(network, "connectionError", true, 5000)
        settle(network)
        compare(storedValue("offlineSendingQueue").length, 1)
        // While the service is away, the tries back off (100, 200, 400 ms ...).
        var sent = network.api.requestCounter
        wait(650)
        verify(network.api.requestCounter - sent <= 3, network.api.requestCounter - sent)

        // Nobody does anything: the try that gets through sends the queue.
        service.reachable = true
        tryCompare(network, "connectionError", false, 5000)
        settle(network)
        compare(scoreOf("board"), 7)
        compare(service.scores("board").length, 1)
        compare(storedValue("offlineSendingQueue"), [])
    }

    // Two "+10" clicks after a value of 60, the first one's answer lost in the given way; the
    // second click comes while the first is under way, or (`later`) after it failed. A read
    // after the failure stands for the user going on.
    function test_lostAnswerCountsOnce_data() {
        return [
            {tag: "time-out, score", fault: "delay", options: {ms: 1500}, write: "score"},
            {tag: "time-out, achievement", fault: "delay", options: {ms: 1500}, write: "achievement"},
            {tag: "dropped answer, score", fault: "drop", write: "score"},
            {tag: "dropped answer, achievement", fault: "drop", write: "achievement"},
            {tag: "dropped connection, score", fault: "close", write: "score"},
            {tag: "dropped connection, achievement", fault: "close", write: "achievement"},
            {tag: "unreadable answer, score", fault: "garbage", write: "score"},
            {tag: "unreadable answer, achievement", fault: "garbage", write: "achievement"},
            {tag: "unreachable, score", unreachable: true, write: "score"},
            {tag: "unreachable, achievement", unreachable: true, write: "achievement"},
            {tag: "unreachable, score, later", unreachable: true, later: true, write: "score"},
            {tag: "unreachable, achievement, later", unreachable: true, later: true, write: "achievement"}
        ]
    }

    function test_lostAnswerCountsOnce(data) {
        var network = loggedInNetwork({requestTimeout: 400, connectionRetryInterval: 100})
        service.defineAchievement({key: "win", target: 1000})
        function add(amount) {
            if (data.write === "score")
                network.api.reportRelativeScore(amount, "board")
            else
                network.api.incrementAchievement("win", amount)
        }
        function value() {
            return data.write === "score" ? scoreOf("board") : progressOf(network, "win")
        }
        add(60)
        settle(network)
        compare(value(), 60)

        if (data.unreachable)
            service.reachable = false
        if (data.fault)
            service.injectFault(data.fault, data.options || {})
        add(10)
        if (!data.later)
            add(10)
        tryVerify(function () { return network.connectionError || !network.waitingForResponse },
                  5000)
        if (data.later)
            add(10)
        network.api.getFriendCount()
        if (data.unreachable) {
            wait(200)
            service.reachable = true
            network.api.getFriendCount()
        }
        tryCompare(network, "connectionError", false, 5000)
        tryVerify(function () { return value() >= 80 }, 5000, "value " + value())
        settle(network)
        wait(300)
        compare(value(), 80)
        compare(storedValue("offlineSendingQueue"), [])
        if (data.write === "score")
            compare(service.scores("board").length, 1)
    }

    // The answer to a lost write's resend says it was applied: the user keeps the session,
    // and later requests go on with the counter.
    function test_settledWriteKeepsTheSession() {
        var network = loggedInNetwork({requestTimeout: 400, connectionRetryInterval: 100})
        var token = service.user(network.user.userId).token
        service.injectFault("delay", {ms: 1500})
        network.api.reportRelativeScore(5, "board")
        tryCompare(network, "connectionError", true, 5000)
        tryCompare(network, "connectionError", false, 5000)
        settle(network)
        compare(scoreOf("board"), 5)
        verify(network.authenticated)
        compare(service.user(network.user.userId).token, token)
        compare(actions().indexOf("login"), -1)
        network.api.reportRelativeScore(5, "board")
        settle(network)
        compare(scoreOf("board"), 10)
    }

    // A lost write kept over a restart is settled in its session on the next start, before the
    // values are read.
    function test_lostWriteSettledAfterRestart() {
        var network = loggedInNetwork({requestTimeout: 400, connectionRetryInterval: 60000})
        service.injectFault("delay", {ms: 1500})
        network.api.reportRelativeScore(5, "board")
        tryCompare(network, "connectionError", true, 5000)
        settle(network)
        compare(storedValue("offlineSendingQueue").length, 1)
        verify(!("token" in storedValue("offlineSendingQueue")[0]))
        compare(scoreOf("board"), 5)
        var userId = network.user.userId
        network.destroy()
        wait(0)

        service.clearReceived()
        var again = makeNetwork({autoLogin: true})
        tryCompare(again, "authenticated", true, 5000)
        settle(again)
        compare(again.user.userId, userId)
        compare(actions()[0], "add_score")
        compare(scoreOf("board"), 5)
        compare(storedValue("offlineSendingQueue"), [])
        verify(again.authenticated)
    }

    function test_wrongSecretIsReportedAndKeepsWrites() {
        var network = makeNetwork({secret: "not-the-game-secret", errorReportingLevel: 1})
        var errors = []
        network.error.connect(function (errorData) { errors.push(errorData) })
        ignoreWarning(/OXGN: The service's answer could not be read: is the game's secret right\?.*"login"/)
        network.authenticateLocalPlayer()
        tryCompare(errors, "length", 1, 5000)
        settle(network)
        verify(!network.authenticated)
        compare(errors[0].code, 4)
        compare(errors[0].errorType, "undecryptableResponse")
        compare(messageBoxes.length, 1)
        verify(messageBoxes[0].indexOf("GameNetwork Error: ") === 0, messageBoxes[0])
        verify(messageBoxes[0].indexOf("secret") !== -1, messageBoxes[0])

        ignoreWarning(/OXGN: The service's answer could not be read.*"submit_score"/)
        network.reportScore(9, "board")
        tryCompare(errors, "length", 2, 5000)
        settle(network)
        var stored = storedValue("offlineSendingQueue")
        verify(stored.some(function (r) { return r.action === "submit_score" && r.value === 9 }),
               JSON.stringify(stored))
        // One message box for the run of unreadable answers.
        compare(messageBoxes.length, 1)
        compare(service.scores("board").length, 0)
    }

    function test_noFlagsWithoutAddress() {
        var network = makeNetwork({hostingUrl: ""})
        compare(network.flagUrl, "")
        compare(network.getFlagUrlFromLocale("de_AT"), "")
        var served = makeNetwork()
        compare(served.getFlagUrlFromLocale("de_AT"),
                service.hostingUrl.replace("api/", "") + "client/flags/v1/AT.png")
    }
}
