.pragma library

// The game network's connection with a social-network account, driven by the signals of the
// sign-in item (`facebookItem`): the session, the profile request "me", the empty graph post
// that asks for the write permission, and the login with the account's id and access token.
// `gn` is the game network; it supplies `__onDesktopPlatform()` and `__settingsStorage`.

// The item's SessionState and ResultState values.
var sessionOpened = 1
var sessionFailed = 3
var resultOk = 0

var readPermission = "user_friends"
var writePermission = "publish_actions"

var descriptions = {
    noAccessTokenAfterOpenSession: "no valid facebook token, although session state is open - this must never happen",
    sessionFailed: "Changed to sessionState Failed. Reason is that user did not accept fb app permissions. Ask user to connect with facebook again.",
    facebookIdFetchFailed: "Querying the fbId failed, so no fb connection possible",
    postGraphRequestFinishedButTokenNotSet: "Received a post graph request but no fb token is set",
    writePermissionsNotGranted: "User did not accept the write permissions"
}

function listOf(value) {
    return value ? Array.prototype.slice.call(value) : []
}

function textOf(value) {
    return value === undefined || value === null ? "" : String(value)
}

function reportError(gn, errorId, source, stateName, state) {
    var error = {errorId: errorId, source: source, description: descriptions[errorId]}
    error[stateName] = state
    console.warn("WARNING: social-network connection:", errorId)
    gn.facebookConnectionError(error)
}

function recordPermissions(gn, item) {
    var granted = listOf(item.grantedPermissions)
    gn.grantedFacebookPermissions = granted
    gn.grantedFacebookWritePermissions = granted.indexOf(writePermission) !== -1
}

function requestProfile(gn, item) {
    gn.__profileRequested = true
    item.getGraphRequest("me")
}

// The account logs in with its credentials; only new credentials (or `changedBefore`, an id
// taken over just before) make a new login.
function login(gn, id, token, changedBefore) {
    id = textOf(id)
    token = textOf(token)
    var changed = !!changedBefore || id !== gn.facebookId || token !== gn.facebookToken
    gn.facebookId = id
    gn.facebookToken = token
    if (changed)
        gn.authenticateLocalPlayer(true)
}

function connect(gn) {
    var item = gn.facebookItem
    if (!item || gn.__onDesktopPlatform()) {
        console.error("ERROR: connectFacebookUser: no social-network session on this platform")
        return
    }
    if (item.sessionState === sessionOpened) {
        requestProfile(gn, item)
        return
    }
    if (item.sessionState === sessionFailed)
        item.closeSession()
    item.openSession()
}

function sessionChanged(gn) {
    var item = gn.facebookItem
    if (!item)
        return
    recordPermissions(gn, item)
    var state = item.sessionState
    if (state !== sessionOpened) {
        gn.grantedFacebookWritePermissions = false
        if (state === sessionFailed)
            reportError(gn, "sessionFailed", "sessionStateChanged", "sessionState", state)
        return
    }
    var token = textOf(item.accessToken)
    if (!token) {
        reportError(gn, "noAccessTokenAfterOpenSession", "sessionStateChanged", "sessionState", state)
        return
    }
    if (!gn.facebookId) {
        requestProfile(gn, item)
        return
    }
    var shown = gn.askForWritePermissionsAtFacebookConnect && showWritePermissionDialog(gn, false)
    if (!shown)
        login(gn, gn.facebookId, token)
}

// The answer to "me": the account's id, and a login with it.
function profileAnswered(gn, graphPath, resultState, result) {
    var item = gn.facebookItem
    if (!item || graphPath !== "me" || !gn.__profileRequested)
        return
    gn.__profileRequested = false
    var profile = null
    try {
        profile = JSON.parse(result)
    } catch (e) {
        profile = null
    }
    var id = profile && typeof profile === "object" ? textOf(profile.id) : ""
    if (resultState !== resultOk || !id) {
        if (!gn.facebookId)
            reportError(gn, "facebookIdFetchFailed", "getGraphRequest", "resultState", resultState)
        return
    }
    var token = textOf(item.accessToken)
    if (!token || !gn.autoLoginFacebook) {
        gn.facebookId = id
        return
    }
    // The write-permission dialog needs the id.
    var newId = id !== gn.facebookId
    gn.facebookId = id
    var shown = gn.askForWritePermissionsAtFacebookConnect && showWritePermissionDialog(gn, false)
    if (!shown)
        login(gn, id, token, newId)
}

// The answer to the empty graph post that asked for the write permission.
function writePermissionAnswered(gn, resultState) {
    var item = gn.facebookItem
    if (!item || !gn.__writePermissionRequested)
        return
    gn.__writePermissionRequested = false
    recordPermissions(gn, item)
    var token = textOf(item.accessToken)
    if (!token) {
        reportError(gn, "postGraphRequestFinishedButTokenNotSet", "postGraphRequest", "resultState",
                    resultState)
        return
    }
    if (!gn.grantedFacebookWritePermissions) {
        reportError(gn, "writePermissionsNotGranted", "postGraphRequest", "resultState", resultState)
        login(gn, gn.facebookId, token)
        return
    }
    if (gn.autoLoginFacebook)
        login(gn, gn.facebookId, token)
}

// Asks for the write permission unless that is not wanted or not possible; returns whether the
// player was asked (or a session had to be opened first).
function showWritePermissionDialog(gn, forceShow) {
    var item = gn.facebookItem
    var settings = gn.__settingsStorage
    if (!forceShow && gn.askForWritePermissionsOnlyOnce
            && settings.getValue("writePermissionDialogShownBefore") === true)
        return false
    if (!item || gn.__onDesktopPlatform() || !gn.facebookId)
        return false
    if (listOf(item.publishPermissions).indexOf(writePermission) === -1)
        return false
    if (item.sessionState !== sessionOpened) {
        connect(gn)
        return true
    }
    if (listOf(item.grantedPermissions).indexOf(writePermission) !== -1)
        return false
    gn.__writePermissionRequested = true
    item.postGraphRequest("")
    settings.setValue("writePermissionDialogShownBefore", true)
    return true
}
