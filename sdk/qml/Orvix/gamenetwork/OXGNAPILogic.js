// The game network transport's sending logic: one request at a time, the send queue, the
// session token and request counter, the connection probe and the answer to every request.
// One copy per transport item (not a library script).

var sendRequestQueue = []
var loginUnderway = false
// The request under way is matched to its HTTP answer and to its decryption by these numbers.
var sendSerial = 0
var decryptJob = -1
var probeUnderway = false

var writeActions = ["login", "authenticate", "update_user_identifier", "update_credentials",
                    "submit_score", "add_score", "add_achievement_progress", "create_challenge",
                    "accept_challenge", "update_user", "disconnect_device", "delete_user",
                    "delete_user_facebook_data", "save_level", "play_level", "download_level",
                    "rate_level", "delete_level", "send_message"]

function isWriteRequest(request) {
    return !!request && writeActions.indexOf(request.action) !== -1
}

// The request as text without what a resend changes, for comparing requests.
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

function sameContent(first, second) {
    return !!first && !!second && contentKey(first) === contentKey(second)
}

// A copy without functions, as it is stored or handed to another thread.
function plainCopy(request) {
    return JSON.parse(JSON.stringify(request))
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
}

function enqueue(request, fileUrl) {
    if (fileUrl)
        request.contentFileUrl = fileUrl
    sendRequestQueue.push(request)
}

function sendRequest(api, request, fileUrl) {
    var initialized = !api.gameNetwork || api.gameNetwork.initialized
    if (!initialized || api.currentlySendingRequest !== undefined || api.pauseRequests) {
        enqueue(request, fileUrl)
        updateWaiting(api)
        return
    }
    if (!fileUrl && request.contentFileUrl)
        fileUrl = request.contentFileUrl

    var probe = false
    if (api.connectionError && api.firstRequestForConnectionError !== undefined
            && !sameContent(request, api.firstRequestForConnectionError)) {
        // The connection is down: this request fails at once and the first failed request goes
        // out instead, to test the connection.
        forwardConnectionError(api, request)
        request = api.firstRequestForConnectionError
        fileUrl = request.contentFileUrl
        probe = true
    } else if (api.connectionError && sameContent(request, api.firstRequestForConnectionError)) {
        probe = true
    }

    if (api.simulateConnectionError || !api.hostingUrl) {
        forwardConnectionError(api, request)
        sendFirstRequestFromQueue(api)
        updateWaiting(api)
        return
    }

    // A resent request carries the current session's token, or none.
    if (api.authenticated && !request.ignoreToken && api.token)
        request.token = api.token
    else
        delete request.token
    if (request.action !== "login") {
        request.timestamp = api.timestamp
        api.timestamp = api.timestamp + 1
    }
    request.requestTimeStamp = Date.now()

    api.waitingForResponse = true
    api.currentlySendingRequest = request
    probeUnderway = probe
    var serial = ++sendSerial
    var json = JSON.stringify(request)
    var text = api.encryptionDisabled ? json : api.__cipher.encrypt(json, api.password)
    var builder = api.__http.post(api.url).field("data", text)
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
    var body = res && res.text ? res.text : ""
    // No answer, a timeout, or a connection that broke off in the middle of the answer.
    if (status === 0 || (err && err.status === 0)) {
        forwardConnectionError(api, request)
        sendFirstRequestFromQueue(api)
        updateWaiting(api)
        return
    }
    if (probeUnderway && api.gameNetwork)
        api.gameNetwork.__forgetStoredRequest(request)
    probeUnderway = false
    if (status >= 400 && status < 500) {
        // A plain error body: handed on like a decrypted answer, but marked as not coming
        // from an exchange with the game's secret.
        decryptJob = api.__cipher.decryptInBackground(body, "", true)
        api.__verifiedJob = false
        return
    }
    if (status === 200 && body.length > 0) {
        api.connectionError = false
        decryptJob = api.__cipher.decryptInBackground(body, api.password, api.encryptionDisabled)
        api.__verifiedJob = true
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
        discard(api, request, errorResponse(4, "undecryptableResponse",
                                            "The service's answer could not be read"))
        return
    }
    finishResponse(api, request, plainText, response, api.__verifiedJob)
}

// The request under way is dropped: its callback gets the error, the queue goes on.
function discard(api, request, response) {
    api.currentlySendingRequest = undefined
    probeUnderway = false
    if (request.action === "login" || request.action === "authenticate")
        loginUnderway = false
    answerCallback(request, response)
    sendFirstRequestFromQueue(api)
    updateWaiting(api)
}

function finishResponse(api, request, text, response, verified) {
    api.lastRequest = JSON.stringify(request)
    api.lastResponse = text
    api.lastResponseVerified = verified
    var success = response.status === "success"
    var isLogin = request.action === "login" || request.action === "authenticate"
    if (isLogin) {
        if (success && response.data && response.data.token)
            api.token = response.data.token
        loginUnderway = false
    }
    var relogin = false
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
    api.currentlySendingRequest = undefined
    answerCallback(request, response)
    if (relogin && api.gameNetwork)
        api.authenticateLocalPlayer(api.gameNetwork.user)
    sendFirstRequestFromQueue(api)
    updateWaiting(api)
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
    probeUnderway = false
    api.connectionError = true
    // The callback is taken first: the offline handler keeps a copy without it.
    var callback = request.callback
    delete request.callback
    if (first || !sameContent(request, api.firstRequestForConnectionError))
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
            writes.push(plainCopy(queue[i]))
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
