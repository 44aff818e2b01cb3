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
