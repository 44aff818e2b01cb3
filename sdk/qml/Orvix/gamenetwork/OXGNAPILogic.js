// The game network transport's sending logic: one request at a time, the send queue, the
// session token and request counter, the connection probe and the answer to every request.
// One copy per transport item (not a library script).
.import "../core/jsonvalues.js" as JsonValues

var sendRequestQueue = []
var loginUnderway = false
// The request under way is matched to its HTTP answer and to its decryption by these numbers.
var sendSerial = 0
var decryptJob = -1
// Probes sent in a row by the retry timer while the connection is down, for its back-off.
var probesInARow = 0

var writeActions = ["login", "authenticate", "update_user_identifier", "update_credentials",
                    "submit_score", "add_score", "add_achievement_progress", "create_challenge",
                    "accept_challenge", "update_user", "disconnect_device", "delete_user",
                    "delete_user_facebook_data", "save_level", "play_level", "download_level",
                    "rate_level", "delete_level", "send_message"]

function isWriteRequest(request) {
    return !!request && writeActions.indexOf(request.action) !== -1
}

// The request as text without what a resend changes, for comparing requests stored before
// requests had ids.
function contentKey(request) {
    if (!request)
        return ""
    var copy = {}
    for (var key in request) {
        // Bookkeeping keys of the offline queue begin with two underscores.
        if (key !== "token" && key !== "timestamp" && key !== "requestTimeStamp"
                && key.indexOf("__") !== 0 && typeof request[key] !== "function")
            copy[key] = request[key]
    }
    return JSON.stringify(copy)
}

// Every request gets an id when it is first handed to the transport; its stored copy and its
// resends keep it. Two equal writes (two "+10" clicks) are two user actions, never one; any
// other request sent again with the same content is its caller trying again (the cloud store
// does), and the same request.
var requestsNamed = 0
function nameRequest(request) {
    if (request && request.__id === undefined)
        request.__id = Date.now().toString(36) + "." + (++requestsNamed)
    return request
}

function sameRequest(first, second) {
    if (!first || !second)
        return false
    if (isWriteRequest(first) && first.__id !== undefined && second.__id !== undefined)
        return first.__id === second.__id
    return contentKey(first) === contentKey(second)
}

// The cloud store keeps its own writes and sends them again itself: the transport does not.
function callerRetries(request) {
    return request.action === "set_data" || request.action === "set_user_data"
}

// The request as it goes to the service: without the transport's bookkeeping keys, which
// begin with two underscores.
function wireText(request) {
    return JSON.stringify(request, function (key, value) {
        return this === request && key.indexOf("__") === 0 ? undefined : value
    })
}

// Every request's callback runs once: it is taken off the request before it is called.
function answerCallback(request, response) {
    if (!request || typeof request.callback !== "function")
        return
    var callback = request.callback
    delete request.callback
    try {
        callback(request, response)
    } catch (e) {
        console.warn("OXGN: a request callback failed:", e)
    }
}

// The session a request went out in, without the token itself: the stored offline queue keeps
// this mark, never the token.
function sessionMark(token) {
    return token ? Qt.md5("oxgn-session:" + token) : ""
}

// Settling writes whose outcome is unknown. The service takes each counter value of a session
// once and answers a value it has already taken with code 15. A request sent right after an
// accepted one of its session carries the very value the service expects, so a 15 for it can
// only mean that it was taken already: the same request reached the service before (a lost
// answer, or the HTTP layer sending it again after a dropped connection), and it counts as
// applied. A write whose answer was lost (a time-out, a broken connection, an unreadable
// answer) is marked unsettled and sent again exactly as it went out, with its session's token
// and counter value, before any other request of that session. Once its session is gone (a
// new login), its outcome can no longer be asked, and it goes out as a new request.
var lastAccepted = null // {session, timestamp} of the last request the service took

function markUnsettled(request) {
    if (isWriteRequest(request) && request.__sentAs)
        request.__unsettled = true
}

// The token of the session the request went out in, when that session is still at hand.
function sessionTokenOf(api, request) {
    var mark = request.__sentAs ? request.__sentAs.session : ""
    if (!mark)
        return ""
    if (request.token && sessionMark(request.token) === mark)
        return request.token
    if (api.authenticated && api.token && sessionMark(api.token) === mark)
        return api.token
    return ""
}

// Notes what the service's answer says about the request's counter value; true when it says
// that the request had been taken before.
function noteAnswer(request, response) {
    var sent = request.__sentAs
    if (!sent)
        return false
    var code = response.status === "error" && response.data ? response.data.code : undefined
    if (code === 15 && sent.afterAccepted && isWriteRequest(request)) {
        lastAccepted = {session: sent.session, timestamp: sent.timestamp}
        return true
    }
    // Session and counter errors: the service did not take the value.
    if ([12, 14, 15, 16, 100, 101].indexOf(code) === -1)
        lastAccepted = {session: sent.session, timestamp: sent.timestamp}
    return false
}

function errorResponse(code, errorType, message) {
    return {status: "error", data: {code: code, errorType: errorType, message: message}}
}

function connectionErrorObject(api, request) {
    return {code: 1, errorType: "connectionError", serverRequest: request,
        message: api.hostingUrl ? "Could not establish internet connection"
                                : "No game network address is set",
        firstTimeConnectionErrorOccured: false}
}

function updateWaiting(api) {
    api.waitingForResponse = api.currentlySendingRequest !== undefined || api.pauseRequests
            || sendRequestQueue.length > 0
    scheduleProbe(api)
}

// While the connection is down and nothing else goes out, the first failed request is sent
// again from time to time; the probe that gets through brings the offline queue out. The wait
// doubles after every failed probe, up to the transport's longest wait.
function scheduleProbe(api) {
    var timer = api.__probeTimer
    if (!timer)
        return
    if (!api.connectionError) {
        probesInARow = 0
        timer.stop()
        return
    }
    if (api.currentlySendingRequest !== undefined || api.pauseRequests
            || api.firstRequestForConnectionError === undefined || timer.running
            || callerRetries(api.firstRequestForConnectionError))
        return
    timer.interval = Math.min(api.connectionRetryInterval * Math.pow(2, probesInARow),
                              Math.max(api.connectionRetryInterval, api.connectionRetryMaximum))
    timer.start()
}

function sendProbe(api) {
    if (!api.connectionError || api.currentlySendingRequest !== undefined || api.pauseRequests
            || api.firstRequestForConnectionError === undefined)
        return
    ++probesInARow
    if (sendRequestQueue.length > 0)
        sendFirstRequestFromQueue(api)
    else
        sendRequest(api, api.firstRequestForConnectionError)
}

function enqueue(request, fileUrl) {
    if (fileUrl)
        request.contentFileUrl = fileUrl
    sendRequestQueue.push(request)
}

function sendRequest(api, request, fileUrl) {
    nameRequest(request)
    var initialized = !api.gameNetwork || api.gameNetwork.initialized
    if (!initialized || api.currentlySendingRequest !== undefined || api.pauseRequests) {
        enqueue(request, fileUrl)
        updateWaiting(api)
        return
    }
    if (!fileUrl && request.contentFileUrl)
        fileUrl = request.contentFileUrl

    if (api.connectionError && api.firstRequestForConnectionError !== undefined
            && !sameRequest(request, api.firstRequestForConnectionError)) {
        // The connection is down: this request fails at once and the first failed request goes
        // out instead, to test the connection.
        forwardConnectionError(api, request)
        request = api.firstRequestForConnectionError
        fileUrl = request.contentFileUrl
    }

    if (api.simulateConnectionError || !api.hostingUrl) {
        forwardConnectionError(api, request)
        sendFirstRequestFromQueue(api)
        updateWaiting(api)
        return
    }

    var settling = false
    if (request.__unsettled) {
        var sessionToken = sessionTokenOf(api, request)
        if (sessionToken) {
            settling = true
            request.token = sessionToken
            request.timestamp = request.__sentAs.timestamp
            if (api.timestamp <= request.timestamp)
                api.timestamp = request.timestamp + 1
        } else {
            console.warn("OXGN: the session of an earlier", request.action,
                         "whose answer was lost has ended; it is sent as a new request")
            delete request.__unsettled
        }
    }
    if (!settling) {
        // A resent request carries the current session's token, or none.
        if (api.authenticated && !request.ignoreToken && api.token)
            request.token = api.token
        else
            delete request.token
        if (request.action !== "login") {
            request.timestamp = api.timestamp
            api.timestamp = api.timestamp + 1
        }
        delete request.__sentAs
        if (request.token && request.timestamp !== undefined) {
            var mark = sessionMark(request.token)
            request.__sentAs = {timestamp: request.timestamp, session: mark,
                afterAccepted: !!lastAccepted && lastAccepted.session === mark
                               && lastAccepted.timestamp === request.timestamp - 1}
        }
    }
    request.requestTimeStamp = Date.now()

    api.waitingForResponse = true
    api.currentlySendingRequest = request
    var serial = ++sendSerial
    var json = wireText(request)
    var text = api.encryptionDisabled ? json : api.__cipher.encrypt(json, api.password)
    // The body holds the request (on the development path in plain text): it never follows a
    // redirect to another host.
    var builder = api.__http.post(api.url).redirects("sameOrigin").field("data", text)
    if (fileUrl)
        builder = builder.attach("content", fileUrl, "image.jpg")
    if (api.requestTimeout > 0)
        builder = builder.timeout(api.requestTimeout)
    builder.end(function (err, res) {
        if (serial === sendSerial && api.currentlySendingRequest === request)
            httpAnswered(api, request, err, res)
    })
    api.requestCounter = api.requestCounter + 1
    api.requestStarted()
}

function httpAnswered(api, request, err, res) {
    var status = res ? res.status : 0
    // The body is read as text whatever type the service declares: an encrypted answer is not
    // JSON to the HTTP layer even under a JSON type, and a plain one is parsed here, so the
    // layer's verdict on its JSON does not count.
    var body = res && res.text ? res.text : ""
    // No answer, a timeout, or a connection that broke off in the middle of the answer.
    if (status === 0 || (err && err.status === 0)) {
        markUnsettled(request)
        forwardConnectionError(api, request)
        sendFirstRequestFromQueue(api)
        updateWaiting(api)
        return
    }
    // The service answered: a stored copy of the request (the probe's, or one kept after an
    // unreadable answer) is not sent again.
    if (isWriteRequest(request) && api.gameNetwork)
        api.gameNetwork.__forgetStoredRequest(request)
    if (err && (err.bodyTooLarge || err.redirect)) {
        // Refused by the HTTP layer: an answer over its size cap, or a redirect away from the
        // service. Nothing of it is read.
        console.error("OXGN: the answer to", request.action, "was refused:", err.message)
        discard(api, request, errorResponse(3, "requestDiscarded", String(err.message)))
        return
    }
    if (status >= 400 && status < 500) {
        // A plain error body: handed on like a decrypted answer, but marked as not coming
        // from an exchange with the game's secret.
        decryptJob = api.__cipher.decryptInBackground(body, "", true)
        api.__verifiedJob = false
        api.__answerStatus = status
        return
    }
    if (status === 200 && body.length > 0) {
        api.connectionError = false
        decryptJob = api.__cipher.decryptInBackground(body, api.password, api.encryptionDisabled)
        api.__verifiedJob = true
        api.__answerStatus = status
        return
    }
    discard(api, request, errorResponse(3, "requestDiscarded",
                                        "The service answered with status " + status
                                        + (status === 200 ? " and no content" : "")))
}

function decrypted(api, job, ok, plainText) {
    if (job !== decryptJob || api.currentlySendingRequest === undefined)
        return
    decryptJob = -1
    var request = api.currentlySendingRequest
    var response = null
    if (ok) {
        try {
            response = JSON.parse(plainText)
        } catch (e) {
            response = null
        }
    }
    if (!response || typeof response !== "object") {
        unreadableAnswer(api, request)
        return
    }
    var verified = api.__verifiedJob
    if (!verified && !(response.status === "error" && response.data
                       && typeof response.data === "object")) {
        // A plain answer is not encrypted with the game's secret, so anyone on the way can
        // write one: it only ever counts as an error.
        response = errorResponse(4, "unverifiedAnswer", "The service answered with status "
                                 + api.__answerStatus + " and no error")
    }
    finishResponse(api, request, plainText, response, verified)
}

// An answer that cannot be decrypted or read (a wrong game secret, a damaged body): reported
// like an error answer, and a write is kept for later, since the service may not have read it.
function unreadableAnswer(api, request) {
    var first = !api.answerUnreadable
    api.answerUnreadable = true
    api.currentlySendingRequest = undefined
    if (request.action === "login" || request.action === "authenticate")
        loginUnderway = false
    markUnsettled(request)
    // A plain answer (an error status's body, or any on the development path) involves no
    // secret: it is simply not JSON.
    var plain = !api.__verifiedJob || api.encryptionDisabled
    var message = plain ? "The service's answer is not valid JSON"
                        : "The service's answer could not be read: is the game's secret right?"
    var errorObject = {code: 4, errorType: "undecryptableResponse", serverRequest: request,
        message: message, firstTimeUnreadableAnswer: first}
    var callback = request.callback
    delete request.callback
    try {
        api.error(errorObject)
    } finally {
        // A write of a session is settled at once, before anything else goes out in that
        // session; a second unreadable answer leaves it in the offline queue.
        if (request.__unsettled && !request.__resentAfterUnreadableAnswer) {
            request.__resentAfterUnreadableAnswer = true
            sendRequestQueue.unshift(request)
        }
        request.callback = callback
        answerCallback(request, errorResponse(4, "undecryptableResponse", message))
        sendFirstRequestFromQueue(api)
        updateWaiting(api)
    }
}

// The request under way is dropped: its callback gets the error, the queue goes on.
function discard(api, request, response) {
    api.currentlySendingRequest = undefined
    if (request.action === "login" || request.action === "authenticate")
        loginUnderway = false
    answerCallback(request, response)
    sendFirstRequestFromQueue(api)
    updateWaiting(api)
}

function finishResponse(api, request, text, response, verified) {
    api.lastRequest = wireText(request)
    api.lastResponse = text
    api.lastResponseVerified = verified
    if (verified)
        api.answerUnreadable = false
    var isLogin = request.action === "login" || request.action === "authenticate"
    var relogin = false
    try {
        if (verified && noteAnswer(request, response)) {
            // Its counter value was taken: the same request had reached the service already.
            console.log("OXGN: an earlier send of", request.action,
                        "had reached the service; it is not applied again")
            response = {status: "success", data: {}}
            return
        }
        var success = response.status === "success"
        if (isLogin && success) {
            var token = response.data && typeof response.data === "object"
                    ? response.data.token : undefined
            if (typeof token === "string" && token !== "" && verified) {
                api.token = token
                lastAccepted = {session: sessionMark(token), timestamp: 0}
            } else {
                response = errorResponse(4, "invalidAnswer",
                                         "The service's login answer holds no session token")
                success = false
            }
        }
        if (isLogin)
            loginUnderway = false
        if (request.action === "invalidate_token" && success) {
            api.token = ""
            api.authenticated = false
            if (api.gameNetwork)
                api.gameNetwork.user.authenticationMethods = {}
            relogin = true
        }
        api.responseFinished(request, response)
        if (isLogin && success)
            api.authenticated = true
    } finally {
        // Whatever the handling did, the request is over and the queue goes on.
        if (isLogin)
            loginUnderway = false
        api.currentlySendingRequest = undefined
        answerCallback(request, response)
        if (relogin && api.gameNetwork)
            api.authenticateLocalPlayer(api.gameNetwork.user)
        sendFirstRequestFromQueue(api)
        updateWaiting(api)
    }
}

function forwardConnectionError(api, request) {
    var errorObject = connectionErrorObject(api, request)
    var first = !api.connectionError
    if (first) {
        api.firstRequestForConnectionError = request
        errorObject.firstTimeConnectionErrorOccured = true
    }
    if (api.currentlySendingRequest === request)
        api.currentlySendingRequest = undefined
    api.connectionError = true
    // The callback is taken first: the offline handler keeps a copy without it.
    var callback = request.callback
    delete request.callback
    if (first || !sameRequest(request, api.firstRequestForConnectionError))
        api.error(errorObject)
    request.callback = callback
    answerCallback(request, errorResponse(1, errorObject.errorType, errorObject.message))
}

function sendFirstRequestFromQueue(api) {
    if (api.pauseRequests || api.currentlySendingRequest !== undefined
            || sendRequestQueue.length === 0)
        return
    sendRequest(api, sendRequestQueue.shift())
}

// Empties the send queue for the offline queue: every request's callback gets `response`;
// the write requests come back as stored copies, in order.
function takeQueuedWriteRequests(response) {
    var queue = sendRequestQueue
    sendRequestQueue = []
    var writes = []
    for (var i = 0; i < queue.length; ++i) {
        if (isWriteRequest(queue[i]))
            writes.push(JsonValues.copy(queue[i]))
        answerCallback(queue[i], response)
    }
    return writes
}

function clearSendRequestQueue(response) {
    var queue = sendRequestQueue
    sendRequestQueue = []
    for (var i = 0; i < queue.length; ++i)
        answerCallback(queue[i], response)
}

function startLogin(api, request) {
    if (loginUnderway)
        return
    loginUnderway = true
    api.timestamp = 1
    api.token = ""
    api.authenticated = false
    sendRequest(api, request)
}

function isRequestWithActionInQueue(action, leaderboardKey) {
    for (var i = 0; i < sendRequestQueue.length; ++i) {
        if (sendRequestQueue[i].action === action && sendRequestQueue[i].key === leaderboardKey)
            return true
    }
    return false
}
