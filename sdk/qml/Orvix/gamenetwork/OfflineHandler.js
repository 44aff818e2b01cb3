// The game network's offline queue: write requests waiting for a connection or a new session,
// stored in the facade's "oxgn" database. Passwords and social-network tokens of a stored
// request go to the keychain, the session token is not stored at all. One copy per facade.
.import "../core/jsonvalues.js" as JsonValues

var offlineSendingQueue = []
// Whether the database holds the queue as it is in memory (every change is stored at once; a
// failed write leaves it false, and the facade's tear-down tries again).
var inStorage = false
var nextSecretId = 1
var secretKeys = ["credentials", "old_credentials", "new_credentials", "oauth_token"]
var secretPrefix = "gameNetwork.offlineRequest."

function keychain() {
    return typeof nativeUtils !== "undefined" && nativeUtils ? nativeUtils : null
}

function hasSecrets(request) {
    for (var i = 0; i < secretKeys.length; ++i) {
        if (request[secretKeys[i]] !== undefined)
            return true
    }
    return false
}

function forgetSecrets(request) {
    if (request.__secretsRef && keychain())
        keychain().clearKeychainValue(request.__secretsRef)
    delete request.__secretsRef
}

// The form that goes into the database.
function storedForm(request) {
    var copy = JsonValues.copy(request)
    delete copy.token
    if (!hasSecrets(copy))
        return copy
    if (!copy.__secretsRef) {
        copy.__secretsRef = secretPrefix + Date.now() + "." + (nextSecretId++)
        request.__secretsRef = copy.__secretsRef
    }
    var secrets = {}
    for (var i = 0; i < secretKeys.length; ++i) {
        if (copy[secretKeys[i]] !== undefined) {
            secrets[secretKeys[i]] = copy[secretKeys[i]]
            delete copy[secretKeys[i]]
        }
    }
    keychain().setKeychainValue(copy.__secretsRef, JSON.stringify(secrets))
    return copy
}

function restoredForm(stored) {
    if (!stored.__secretsRef || !keychain())
        return stored
    var text = keychain().getKeychainValue(stored.__secretsRef)
    if (!text)
        return stored
    try {
        var secrets = JSON.parse(text)
        for (var key in secrets)
            stored[key] = secrets[key]
    } catch (e) {
        console.warn("OXGN: the secrets of a stored request could not be read")
    }
    return stored
}

function store(gameNetwork) {
    var stored = []
    for (var i = 0; i < offlineSendingQueue.length; ++i) {
        var request = offlineSendingQueue[i]
        if (hasSecrets(request) && !keychain()) {
            console.warn("OXGN: no keychain: a request with credentials is not stored")
            continue
        }
        stored.push(storedForm(request))
    }
    inStorage = gameNetwork.__storage.setValue("offlineSendingQueue", stored) !== undefined
}

// At the facade's tear-down: only a queue that the database does not hold yet is written.
function storeIfChanged(gameNetwork) {
    if (!inStorage)
        store(gameNetwork)
}

function load(gameNetwork) {
    var stored = gameNetwork.__storage.getValue("offlineSendingQueue")
    if (stored === undefined || !Array.isArray(stored)) {
        offlineSendingQueue = []
        store(gameNetwork)
        return
    }
    offlineSendingQueue = []
    for (var i = 0; i < stored.length; ++i)
        offlineSendingQueue.push(restoredForm(stored[i]))
    inStorage = true
}

function clear(gameNetwork) {
    for (var i = 0; i < offlineSendingQueue.length; ++i)
        forgetSecrets(offlineSendingQueue[i])
    offlineSendingQueue = []
    gameNetwork.__storage.clearValue("offlineSendingQueue")
    inStorage = true
}

// The request as JSON text for a log line, with the session token, passwords and social-network
// tokens left out, and without the transport's bookkeeping keys.
function loggable(request) {
    var hidden = secretKeys.concat(["token"])
    return JSON.stringify(request, function (key, value) {
        if (this === request && key.indexOf("__") === 0)
            return undefined
        return key !== "" && hidden.indexOf(key) !== -1 ? "(hidden)" : value
    })
}

function messageBox(title, text) {
    if (keychain())
        keychain().displayMessageBox(title, text)
}

// Runs on every transport error and every error response; `discard` drops the request,
// `quiet` leaves out the message box.
function handle(gameNetwork, api, errorData, discard, quiet) {
    var level = gameNetwork.errorReportingLevel
    var response
    if (errorData.code === 1) {
        if (level >= 2 && errorData.firstTimeConnectionErrorOccured)
            messageBox("Connection Error",
                       "Could not connect to the internet. The services of Zento Game Network will be available again when you have internet access.")
        response = {status: "error", data: {code: 1, errorType: "connectionError",
                message: errorData.message}}
    } else if (errorData.code === 2) {
        var serviceError = errorData.serverResponse && errorData.serverResponse.data
                ? errorData.serverResponse.data : {}
        console.log("OXGN: error response for request", loggable(errorData.serverRequest),
                    "response:", JSON.stringify(errorData.serverResponse))
        if (level >= 1 && !quiet)
            messageBox("GameNetwork Error",
                       "An error occurred while connecting to the GameNetwork Server."
                       + "\n\nError Code: " + serviceError.code + "\nError Message: "
                       + serviceError.message)
        response = {status: "error", data: {code: 5, errorType: "requestKeptForLater",
                message: "The request waits for a new session and is sent again"}}
    } else if (errorData.code === 4) {
        // An answer that could not be read: the service may not have read the request either
        // (a wrong game secret). Only this request is kept; the queue goes on.
        console.warn("OXGN: " + errorData.message + " Request:", loggable(errorData.serverRequest))
        if (level >= 1 && !quiet && errorData.firstTimeUnreadableAnswer)
            messageBox("GameNetwork Error",
                       "An error occurred while connecting to the GameNetwork Server."
                       + "\n\nError Code: 4\nError Message: " + errorData.message)
        if (!discard && errorData.serverRequest && api.isWriteRequest(errorData.serverRequest)) {
            keep(api, errorData.serverRequest)
            store(gameNetwork)
        }
        return
    } else {
        if (level >= 1 && !quiet)
            messageBox("Unknown error code in OfflineHandler",
                       "Handle this error in OfflineHandler: " + JSON.stringify(errorData))
        response = {status: "error", data: {code: 5, errorType: "requestKeptForLater",
                message: "The request is sent again later"}}
    }
    if (discard)
        return
    var request = errorData.serverRequest
    if (request && api.isWriteRequest(request))
        keep(api, request)
    var writes = api.takeQueuedWriteRequests(response)
    for (var i = 0; i < writes.length; ++i)
        keep(api, writes[i])
    store(gameNetwork)
}

// Appends a copy of the request without its callback, unless the queue holds it already.
function keep(api, request) {
    for (var i = 0; i < offlineSendingQueue.length; ++i) {
        if (offlineSendingQueue[i].__id !== undefined
                && api.sameRequest(offlineSendingQueue[i], request))
            return
    }
    offlineSendingQueue.push(JsonValues.copy(request))
}

// Sends the stored requests again; with `unsettledOnly`, only the writes whose answer was lost.
function sendStoredRequests(gameNetwork, api, unsettledOnly) {
    var taken = []
    var kept = []
    for (var j = 0; j < offlineSendingQueue.length; ++j) {
        var stored = offlineSendingQueue[j]
        if (!unsettledOnly || stored.__unsettled)
            taken.push(stored)
        else
            kept.push(stored)
    }
    if (taken.length === 0)
        return
    offlineSendingQueue = kept
    store(gameNetwork)
    for (var i = 0; i < taken.length; ++i) {
        forgetSecrets(taken[i])
        api.sendRequest(taken[i])
    }
}

// The probe that tested the connection reached the service: its stored copy is not sent again.
function forget(gameNetwork, api, request) {
    for (var i = 0; i < offlineSendingQueue.length; ++i) {
        if (api.sameRequest(offlineSendingQueue[i], request)) {
            forgetSecrets(offlineSendingQueue[i])
            offlineSendingQueue.splice(i, 1)
            store(gameNetwork)
            return
        }
    }
}
