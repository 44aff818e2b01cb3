import QtQuick 2.12
import QtTest 1.2

// The transport as the facade's `api`: the request counter, pause and resume, error statuses,
// the offline queue and the connection probe, the development path, uploads and package URLs.
GameNetworkTestCase {
    name: "GameNetworkTransport"

    function test_timestamps() {
        var network = makeNetwork()
        network.authenticateLocalPlayer()
        tryCompare(network, "authenticated", true, 5000)
        settle(network)
        network.api.sendRequest({action: "get_friend_count"})
        network.api.sendRequest({action: "inbox"})
        settle(network)

        var requests = service.receivedRequests()
        compare(requests[0].action, "login")
        compare(requests[0].timestamp, undefined)
        compare(requests[0].device_id, network.user.deviceId)
        compare(requests[0].platform, "Linux")
        verify(requests[0].requestTimeStamp > 0)
        // The first request after the login carries 1, and every next one the following number.
        for (var i = 1; i < requests.length; ++i) {
            compare(requests[i].timestamp, i, requests[i].action)
            compare(requests[i].token, service.user(network.user.userId).token)
        }
        compare(requests[requests.length - 1].action, "inbox")
        // The user keeps the counter for the next start.
        compare(network.user.timestamp, requests.length)
        compare(storedValue("userData").timestamp, requests.length)
    }

    QtObject {
        id: loadingFacade
        property bool initialized: false
        property var user: null
        function __forgetStoredRequest(request) {}
    }

    // The transport on its own, as the facade creates it, before the facade has loaded.
    function test_requestsWaitForTheStoredState() {
        loadingFacade.initialized = false
        var component = Qt.createComponent("qrc:/qml/Orvix/gamenetwork/OrvixGameNetworkAPI.qml")
        compare(component.status, Component.Ready, component.errorString())
        var api = createTemporaryObject(component, this, {gameNetwork: loadingFacade,
                                            gameId: service.gameId, password: service.secret,
                                            hostingUrl: service.hostingUrl})
        var answers = []
        api.sendRequest({action: "get_friend_count", callback: function (request, response) {
            answers.push(response.data.code)
        }})
        wait(50)
        compare(service.receivedRequests().length, 0)
        verify(api.waitingForResponse)
        compare(api.getSendRequestQueue().length, 1)

        // Loaded, the queue runs once something lets it: here an unpause.
        loadingFacade.initialized = true
        api.pauseRequests = true
        api.pauseRequests = false
        tryCompare(answers, "length", 1, 5000)
        // Without a session the service does not know the request's token.
        compare(answers[0], 12)
        compare(actions(), ["get_friend_count"])
        tryCompare(api, "waitingForResponse", false)
    }

    // A request stored under an earlier session goes out without that session's token while
    // there is no session.
    function test_staleTokenIsNotResent() {
        var component = Qt.createComponent("qrc:/qml/Orvix/gamenetwork/OrvixGameNetworkAPI.qml")
        loadingFacade.initialized = true
        var api = createTemporaryObject(component, this, {gameNetwork: loadingFacade,
                                            gameId: service.gameId, password: service.secret,
                                            hostingUrl: service.hostingUrl})
        api.sendRequest({action: "submit_score", key: "b", value: 1, token: "token-of-yesterday"})
        tryCompare(api, "waitingForResponse", false, 5000)
        compare(actions(), ["submit_score"])
        compare(received(0).token, undefined)
    }

    function test_switchUserLogsInAgain() {
        var network = loggedInNetwork()
        var oldToken = service.user(network.user.userId).token
        var answered = 0
        network.api.switchUser(function () { ++answered })
        settle(network)
        compare(answered, 1)
        compare(actions(), ["invalidate_token", "login", "get_user_scores"])
        verify(network.authenticated)
        verify(service.user(network.user.userId).token !== oldToken)
    }

    // Every operation of the transport: the action it sends and the keys it sets.
    function actionTable() {
        var file = String(Qt.resolvedUrl("tst_transport.qml"))
        return [
            {tag: "updateEmail", call: function (a) { a.updateEmail("a@b.org") },
                action: "update_user_identifier", keys: {method: "email", user_identifier: "a@b.org"}},
            {tag: "updatePassword", call: function (a) { a.updatePassword("o", "n") },
                action: "update_credentials", keys: {method: "email", old_credentials: {password: "o"}, new_credentials: {password: "n"}}},
            {tag: "disconnectDevice", call: function (a, u) { a.disconnectDevice(u) },
                action: "disconnect_device", keys: {device_id: "device-7"}},
            {tag: "deleteUserFacebookData", call: function (a, u) { a.deleteUserFacebookData(u) },
                action: "delete_user_facebook_data", keys: {}},
            {tag: "updateUser", call: function (a, u) { u.nickName = "ada"; u.customData = "{}"; a.updateUser(u) },
                action: "update_user", keys: {screen_name: "ada", data: "{}", ranking: -1}},
            {tag: "updateUserImage", call: function (a) { a.updateUserImage(12) },
                action: "update_user", keys: {picture_id: 12}},
            {tag: "getFriendCount", call: function (a) { a.getFriendCount() }, action: "get_friend_count", keys: {}},
            {tag: "getFriends", call: function (a) { a.getFriends(2, 10) }, action: "get_friends", keys: {page: 2, per_page: 10}},
            {tag: "getFriendsWithUnconfirmed", call: function (a) { a.getFriendsWithUnconfirmed(1, 5) },
                action: "get_friends", keys: {include_unconfirmed: true, page: 1, per_page: 5}},
            {tag: "searchUser", call: function (a) { a.searchUser("ad", 1, 20) }, action: "search_user", keys: {query: "ad", page: 1, per_page: 20}},
            {tag: "getUsers", call: function (a) { a.getUsers([3, 4]) }, action: "get_users", keys: {query: "3,4"}},
            {tag: "sendMessage to one", call: function (a) { a.sendMessage(5, "text", {text: "hi"}) },
                action: "send_message", keys: {type: "text", receiver: [5], message: {text: "hi"}}},
            {tag: "inbox", call: function (a) { a.inbox() }, action: "inbox", keys: {}},
            {tag: "getMessagesWithUser", call: function (a) { a.getMessagesWithUser(5) },
                action: "get_messages", keys: {user: "5", include_sent: true}},
            {tag: "getInvites", call: function (a) { a.getInvites() }, action: "get_messages", keys: {include_sent: false, type: "invite"}},
            {tag: "getMessages", call: function (a) { a.getMessages(5, "text") },
                action: "get_messages", keys: {user: "5", include_sent: true, type: "text"}},
            {tag: "markMessagesRead", call: function (a) { a.markMessagesRead(5) }, action: "mark_messages_read", keys: {sender_id: "5"}},
            {tag: "sendFriendRequest", call: function (a) { a.sendFriendRequest(5, "be mine") },
                action: "send_message", keys: {type: "friend_request", receiver: [5], message: {text: "be mine"}}},
            {tag: "sendFriendResponse", call: function (a) { a.sendFriendResponse(5) },
                action: "send_message", keys: {type: "friend_response", receiver: [5], message: {}}},
            {tag: "sendUnFriendMessage", call: function (a) { a.sendUnFriendMessage(5) },
                action: "send_message", keys: {type: "unfriend", receiver: [5], message: {}}},
            {tag: "invitePlayerToGame", call: function (a) { a.invitePlayerToGame([5, 6], "", "join", undefined, {x: 1}) },
                action: "send_message", keys: {type: "invite", receiver: [5, 6], message: {inviteText: "join", additionalData: {x: 1}}}},
            {tag: "acceptGameInvite", call: function (a) { a.acceptGameInvite(5, "r1") },
                action: "send_message", keys: {type: "invite_response", receiver: [5], message: {room: "r1"}}},
            {tag: "sendGameFinished", call: function (a) { a.sendGameFinished("r1") },
                action: "send_message", keys: {type: "game_finished", receiver: [], message: {room: "r1"}}},
            {tag: "sendTextMessage", call: function (a) { a.sendTextMessage([5], "hello") },
                action: "send_message", keys: {type: "text", receiver: [5], message: {text: "hello"}}},
            {tag: "reportScore", call: function (a) { a.reportScore(10, "", [1], "highest_is_best", "d", false) },
                action: "submit_score", keys: {key: "defaultLeaderboard", value: 10, sort_order: "highest_is_best", data: "d", challenge_ids: [1], use_for_facebook: false}},
            {tag: "reportRelativeScore", call: function (a) { a.reportRelativeScore(3, "b") },
                action: "add_score", keys: {key: "b", value: 3}},
            {tag: "getUserScore", call: function (a) { a.getUserScore(["b"], true, 7) },
                action: "get_user_scores", keys: {keys: ["b"], friends_only: true, time_limit: 7}},
            {tag: "getLeaderboardScores", call: function (a) { a.getLeaderboardScores("", false, 0, 2, 25, "lowest_is_best") },
                action: "get_scores", keys: {key: "defaultLeaderboard", friends_only: false, time_limit: 0, page: 2, per_page: 25, sort_order: "lowest_is_best"}},
            {tag: "getScoreboards", call: function (a) { a.getScoreboards(["b"]) }, action: "get_scoreboards", keys: {keys: ["b"]}},
            {tag: "incrementAchievement", call: function (a) { a.incrementAchievement("win") },
                action: "add_achievement_progress", keys: {key: "win", amount: 1}},
            {tag: "getAllAchievements", call: function (a) { a.getAllAchievements() }, action: "get_achievements", keys: {}},
            {tag: "getAchievementProgress", call: function (a) { a.getAchievementProgress() }, action: "get_achievement_progress", keys: {}},
            {tag: "saveAchievement", call: function (a) { a.saveAchievement({key: "win", points: 5}) },
                action: "save_achievement", keys: {key: "win", points: 5}},
            {tag: "getValue", call: function (a) { a.getValue({key: "k"}) }, action: "get_user_data", keys: {key: "k"}},
            {tag: "getValue without token", call: function (a) { a.getValue({action: "get_data", key: "k", ignoreToken: true}) },
                action: "get_data", keys: {key: "k", ignoreToken: true, token: undefined}},
            {tag: "setValue", call: function (a) { a.setValue({key: "k", value: {n: 1}}) },
                action: "set_user_data", keys: {key: "k", value: "{\"n\":1}"}},
            {tag: "setValue keeps text", call: function (a) { a.setValue({key: "k", value: "plain"}) },
                action: "set_user_data", keys: {value: "plain"}},
            {tag: "createChallenge", call: function (a) { a.createChallenge(5) }, action: "create_challenge", keys: {challenged_id: 5}},
            {tag: "acceptChallenge", call: function (a) { a.acceptChallenge(8) }, action: "accept_challenge", keys: {challenge_id: 8}},
            {tag: "getChallenges", call: function (a) { a.getChallenges("pending", 5, 1, 10) },
                action: "get_challenges", keys: {state: "pending", exclude_challenger_id: 5, page: 1, per_page: 10}},
            {tag: "getUserChallenges", call: function (a) { a.getUserChallenges("as_challenged", "completed", 1, 10) },
                action: "get_user_challenges", keys: {filter: "as_challenged", state: "completed", page: 1, per_page: 10}},
            {tag: "saveLevel", call: function (a) { a.saveLevel({levelId: 3, pictureId: 4, name: "n"}) },
                action: "save_level", keys: {level_id: 3, picture_id: 4, levelId: 3, name: "n"}},
            {tag: "getLevels", call: function (a) { a.getLevels({timeLimit: 7, perPage: 5, order: "created_at"}) },
                action: "get_levels", keys: {time_limit: 7, per_page: 5, order: "created_at"}},
            {tag: "getUserLevels", call: function (a) { a.getUserLevels({perPage: 5}) }, action: "get_user_levels", keys: {per_page: 5}},
            {tag: "getUserBestLevels", call: function (a) { a.getUserBestLevels({timeLimit: 1}) }, action: "get_user_best_levels", keys: {time_limit: 1}},
            {tag: "getLevel", call: function (a) { a.getLevel(3) }, action: "get_level", keys: {level_id: 3}},
            {tag: "playLevel", call: function (a) { a.playLevel(3) }, action: "play_level", keys: {level_id: 3}},
            {tag: "downloadLevel", call: function (a) { a.downloadLevel(3) }, action: "download_level", keys: {level_id: 3}},
            {tag: "deleteLevel", call: function (a) { a.deleteLevel(3) }, action: "delete_level", keys: {level_id: 3}},
            {tag: "rateLevel", call: function (a) { a.rateLevel({levelId: 3, quality: 4}) }, action: "rate_level", keys: {level_id: 3, quality: 4}},
            {tag: "uploadImage", call: function (a) { a.uploadImage(file) }, action: "save_picture", keys: {__contentName: "image.jpg"}},
            {tag: "deleteUser", call: function (a, u) { a.deleteUser(u) }, action: "delete_user", keys: {device_id: "device-7"}}
        ]
    }

    // One network for the whole table, so that it stays fast; each case names itself.
    function test_actions() {
        var network = loggedInNetwork({"user.deviceId": "device-7"})
        var table = actionTable()
        for (var i = 0; i < table.length; ++i) {
            var data = table[i]
            service.clearReceived()
            data.call(network.api, network.user)
            settle(network)
            var request = service.receivedRequests().filter(function (r) {
                return r.action === data.action
            })[0]
            verify(request, data.tag)
            verify(request.timestamp > 0, data.tag)
            if (!("token" in data.keys))
                verify(request.token, data.tag)
            for (var key in data.keys)
                compare(request[key], data.keys[key], data.tag + ": " + key)
        }
    }

    // A facade that has had no answer yet is waiting, with or without anything sent.
    function test_waitingUntilTheFirstAnswer_data() {
        return [
            {tag: "nothing sent", login: false},
            {tag: "a login sent", login: true}
        ]
    }

    function test_waitingUntilTheFirstAnswer(data) {
        var network = makeNetwork()
        verify(network.waitingForResponse)
        verify(network.api.waitingForResponse)
        wait(100)
        verify(network.waitingForResponse)
        if (!data.login)
            return
        network.authenticateLocalPlayer()
        verify(network.waitingForResponse)
        tryCompare(network, "authenticated", true, 5000)
        settle(network)
    }

    function test_pauseAndResume() {
        var network = loggedInNetwork()
        var before = service.requestCount
        network.pauseRequests = true
        network.api.getUsers([1], undefined)
        network.api.getUsers([2], undefined)
        network.api.getUsers([3], undefined)
        wait(50)
        compare(service.requestCount, before)
        verify(network.waitingForResponse)

        network.pauseRequests = false
        // Exactly the first goes out; the others follow one per answer.
        compare(network.api.currentlySendingRequest.query, "1")
        compare(network.api.getSendRequestQueue().length, 2)
        settle(network)
        compare(actions(), ["get_users", "get_users", "get_users"])
        compare(received(0).query, "1")
        compare(received(2).query, "3")
    }

    function test_plainErrorBodyReachesCallback() {
        var network = loggedInNetwork()
        var answers = []
        service.injectFault("403", {code: 40, message: "Not allowed"})
        network.api.sendRequest({action: "get_friend_count", callback: function (request, response) {
            answers.push(response)
        }})
        tryCompare(answers, "length", 1)
        compare(answers[0].status, "error")
        compare(answers[0].data.code, 40)
        compare(answers[0].data.message, "Not allowed")
        verify(!network.api.lastResponseVerified)
        verify(!network.connectionError)
    }

    function test_serverErrorLetsTheQueueGoOn() {
        var network = loggedInNetwork()
        var answers = []
        network.pauseRequests = true
        network.api.sendRequest({action: "submit_score", key: "board", value: 5,
                                    callback: function (request, response) { answers.push(response) }})
        network.api.sendRequest({action: "get_friend_count",
                                    callback: function (request, response) { answers.push(response) }})
        service.injectFault("503")
        network.pauseRequests = false
        settle(network)
        compare(answers.length, 2)
        compare(answers[0].status, "error")
        compare(answers[0].data.errorType, "requestDiscarded")
        compare(answers[1].status, "success")
        compare(actions(), ["submit_score", "get_friend_count"])
        // The discarded write is not kept for later.
        compare(storedValue("offlineSendingQueue"), [])
        verify(!network.connectionError)
    }

    function test_offlineQueueOrderAndProbe() {
        var network = loggedInNetwork()
        var answers = []
        function record(request, response) { answers.push(request.action + ":" + response.status) }
        network.pauseRequests = true
        network.api.sendRequest({action: "update_user", screen_name: "ada", callback: record})
        network.api.sendRequest({action: "submit_score", key: "board", value: 7, callback: record})
        network.api.sendRequest({action: "get_scores", key: "board", callback: record})
        service.reachable = false
        network.pauseRequests = false
        tryCompare(network, "connectionError", true, 5000)
        settle(network)
        // The failed write and the queued write are stored in order; the read is dropped.
        var stored = storedValue("offlineSendingQueue")
        compare(stored.length, 2)
        compare(stored[0].action, "update_user")
        compare(stored[1].action, "submit_score")
        // Every caller heard of it, once.
        compare(answers.sort(), ["get_scores:error", "submit_score:error", "update_user:error"])
        compare(service.receivedRequests().length, 0)

        // Back online: the next request fails at once and the first failed one probes the
        // connection; then the stored requests go out, the probe's write not a second time.
        service.reachable = true
        network.api.sendRequest({action: "get_friend_count", callback: record})
        tryCompare(network, "connectionError", false, 5000)
        settle(network)
        compare(actions(), ["update_user", "submit_score"])
        compare(service.scores("board").length, 1)
        compare(storedValue("offlineSendingQueue"), [])
        compare(answers.length, 4)
        compare(answers[3], "get_friend_count:error")
    }

    function test_developmentPathSendsPlainJson() {
        var network = makeNetwork({hostingUrl: service.developmentHostingUrl, secret: ""})
        verify(network.api.encryptionDisabled)
        network.authenticateLocalPlayer()
        tryCompare(network, "authenticated", true, 5000)
        settle(network)
        var last = JSON.parse(service.lastRawData())
        compare(last.action, actions()[actions().length - 1])
        compare(received(0).__path, "/api_dev/" + service.gameId)
        verify(network.api.lastResponseVerified)
    }

    function test_queuedUploadKeepsItsFile() {
        var network = loggedInNetwork()
        var answers = []
        network.pauseRequests = true
        network.api.getFriendCount()
        network.api.uploadImage(Qt.resolvedUrl("tst_transport.qml"), function (request, response) {
            answers.push(response)
        })
        compare(network.api.getSendRequestQueue()[1].contentFileUrl,
                String(Qt.resolvedUrl("tst_transport.qml")))
        network.pauseRequests = false
        settle(network)
        compare(actions(), ["get_friend_count", "save_picture"])
        compare(received(1).__contentName, "image.jpg")
        verify(received(1).__contentSize > 1000)
        compare(answers.length, 1)
        compare(answers[0].status, "success")
        verify(answers[0].data.id > 0)
    }

    function test_packageUrl() {
        var network = loggedInNetwork()
        var url = network.api.getUrlForPackageKey("level pack 7")
        verify(url.indexOf(network.url + "?data=") === 0)
        verify(url.indexOf("token") === -1)
        var xhr = new XMLHttpRequest
        var done = false
        xhr.onreadystatechange = function () {
            if (xhr.readyState === XMLHttpRequest.DONE)
                done = true
        }
        xhr.open("GET", url)
        xhr.send()
        tryVerify(function () { return done }, 5000)
        compare(xhr.status, 200)
        compare(xhr.responseText, "package level pack 7")
        // The package URL bypasses the queue and the counter.
        compare(service.receivedRequests().length, 0)
    }

    // Every request's callback runs once with an error, whatever goes wrong.
    function test_everyRequestAnswered_data() {
        return [
            {tag: "unreachable", fault: "", unreachable: true, errorType: "connectionError"},
            {tag: "timeout", fault: "delay", options: {ms: 2000}, errorType: "connectionError"},
            {tag: "dropped connection", fault: "drop", errorType: "connectionError"},
            {tag: "403", fault: "403", options: {code: 40}, errorType: undefined},
            {tag: "503", fault: "503", errorType: "requestDiscarded"},
            {tag: "empty 200", fault: "empty", errorType: "requestDiscarded"},
            {tag: "garbage", fault: "garbage", errorType: "undecryptableResponse"},
            {tag: "wrong secret", fault: "wrongSecret", errorType: "undecryptableResponse"}
        ]
    }

    function test_everyRequestAnswered(data) {
        var network = loggedInNetwork({requestTimeout: 300})
        var answers = []
        if (data.unreachable)
            service.reachable = false
        if (data.fault)
            service.injectFault(data.fault, data.options || {})
        network.api.sendRequest({action: "get_friend_count", callback: function (request, response) {
            answers.push(response)
        }})
        tryCompare(answers, "length", 1, 5000)
        compare(answers[0].status, "error")
        compare(answers[0].data.errorType, data.errorType)
        settle(network)
        wait(100)
        compare(answers.length, 1)

        // The queue goes on: the next request is answered too.
        service.reachable = true
        var next = []
        network.api.sendRequest({action: "get_friend_count", callback: function (request, response) {
            next.push(response)
        }})
        tryCompare(next, "length", 1, 5000)
    }

    // The answer is read from its text, whatever type it declares: a well-formed one is the
    // service's answer, a malformed one fails the request with its own error.
    function test_answersDeclaredAsJson_data() {
        var malformed = '{"status": "success", "data": {"count": [1, 2,'
        return [
            {tag: "encrypted answer declared as JSON", fault: "answer",
                options: {contentType: "application/json"}},
            {tag: "plain answer declared as JSON", development: true, fault: "answer",
                options: {contentType: "application/json; charset=utf-8"}},
            {tag: "malformed plain answer declared as JSON", development: true, fault: "garbage",
                options: {contentType: "application/json", body: malformed},
                message: "The service's answer is not valid JSON"},
            {tag: "malformed plain answer", development: true, fault: "garbage",
                options: {body: malformed}, message: "The service's answer is not valid JSON"},
            {tag: "malformed error body", fault: "403", options: {body: '{"status": "error",'},
                message: "The service's answer is not valid JSON"},
            {tag: "encrypted answer that does not decrypt", fault: "garbage",
                options: {contentType: "application/json"},
                message: "The service's answer could not be read: is the game's secret right?"}
        ]
    }

    function test_answersDeclaredAsJson(data) {
        var network = data.development
                ? loggedInNetwork({hostingUrl: service.developmentHostingUrl, secret: ""})
                : loggedInNetwork()
        var errors = []
        network.error.connect(function (errorData) { errors.push(errorData) })
        var answers = []
        service.injectFault(data.fault, data.options)
        if (data.message)
            ignoreWarning(new RegExp("^OXGN: " + data.message.replace("?", "\\?")))
        network.api.sendRequest({action: "get_friend_count", callback: function (request, response) {
            answers.push(response)
        }})
        tryCompare(answers, "length", 1, 5000)
        settle(network)
        if (data.message) {
            compare(answers[0].status, "error")
            compare(answers[0].data.errorType, "undecryptableResponse")
            compare(answers[0].data.message, data.message)
            compare(errors.length, 1)
            compare(errors[0].code, 4)
            verify(network.api.answerUnreadable)
        } else {
            compare(answers[0].status, "success")
            compare(answers[0].data.count, 0)
            compare(errors.length, 0)
            verify(network.api.lastResponseVerified)
            verify(!network.api.answerUnreadable)
        }
        verify(!network.connectionError)

        // The queue goes on: the next request is answered as usual.
        var next = []
        network.api.sendRequest({action: "get_friend_count", callback: function (request, response) {
            next.push(response)
        }})
        tryCompare(next, "length", 1, 5000)
        compare(next[0].status, "success")
    }

    function test_simulatedConnectionError() {
        var network = loggedInNetwork()
        var answers = []
        network.api.simulateConnectionError = true
        var errors = []
        network.error.connect(function (errorData) { errors.push(errorData) })
        network.api.sendRequest({action: "get_friend_count", callback: function (request, response) {
            answers.push(response)
        }})
        compare(answers.length, 1)
        compare(answers[0].data.code, 1)
        compare(errors.length, 1)
        compare(errors[0].errorType, "connectionError")
        verify(errors[0].firstTimeConnectionErrorOccured)
        compare(service.receivedRequests().length, 0)
    }

    function test_nothingSentWithoutAddress() {
        var network = makeNetwork({hostingUrl: "", autoLogin: true})
        var answers = []
        network.api.sendRequest({action: "get_friend_count", callback: function (request, response) {
            answers.push(response)
        }})
        compare(answers.length, 1)
        compare(answers[0].data.message, "No game network address is set")
        verify(!network.authenticated)
        compare(service.receivedRequests().length, 0)
    }
}
