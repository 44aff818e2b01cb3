import QtQuick 2.12
import QtTest 1.2
import Orvix 2.0

// The game network's connection with a social-network account, on a platform that has the
// social network: a stand-in for the sign-in item plays what the player and the social
// network do (a session that opens, a refusal, an expiry), and the game network logs in with
// the account on the service double.
GameNetworkTestCase {
    id: testCase
    name: "SocialNetworkConnection"

    // The platform of a phone: the social network's session can open there. (Its device id
    // is given to each game network.)
    QtObject {
        id: phoneSystem
        property bool desktopPlatform: false
        property bool debugBuild: false
        property bool publishBuild: false
        property bool isOnline: true
        property int platform: 2
        function isPlatform(platform) { return platform === 2 }
        function getConfigValue(path) { return undefined }
    }

    Storage {
        id: settingsStorage
        databaseName: "oxgn_settings"
    }

    Storage {
        id: userStorage
        databaseName: "oxgn"
    }

    // The sign-in item as its platform layer drives it: the session changes state after the
    // call that asked for it, and Graph answers come after the request. `player` says what the
    // player does when asked: "accept" or "refuse" the session, grant the write permission or not.
    // With `holdPosts` the player leaves the write-permission dialog open until answerHeldPosts().
    Component {
        id: signInComponent
        Item {
            property var player: ({session: "accept", writePermission: true})
            property string profileId: "fb-42"
            property int profileResult: 0
            property int tokenNumber: 0
            property int sessionState: 0
            property string accessToken: ""
            property var grantedPermissions: []
            property var readPermissions: ["user_friends"]
            property var publishPermissions: ["publish_actions"]
            property var calls: []
            property bool holdPosts: false
            property var heldPosts: []

            signal getGraphRequestFinished(string graphPath, int resultState, string result)
            signal postGraphRequestFinished(string graphPath, int resultState, string result)

            function openSession() {
                calls.push("openSession")
                sessionState = 4
                Qt.callLater(answerSession)
            }
            function answerSession() {
                if (player.session === "refuse") {
                    sessionState = 3
                    return
                }
                accessToken = player.session === "noToken" ? "" : "access-" + (++tokenNumber)
                grantedPermissions = ["public_profile", "user_friends"]
                sessionState = 1
            }
            function closeSession() {
                calls.push("closeSession")
                accessToken = ""
                grantedPermissions = []
                sessionState = 2
            }
            // The access token runs out: the platform closes the session.
            function expire() {
                accessToken = ""
                grantedPermissions = []
                sessionState = 2
            }
            function getGraphRequest(graphPath, params) {
                calls.push("get " + graphPath)
                Qt.callLater(function () {
                    getGraphRequestFinished(graphPath, profileResult,
                                            profileResult === 0 ? JSON.stringify({id: profileId}) : "")
                })
            }
            function postGraphRequest(graphPath, params) {
                calls.push("post " + graphPath)
                var answer = function () {
                    if (player.writePermission === "expire")
                        expire()
                    else if (player.writePermission) {
                        grantedPermissions = grantedPermissions.concat(["publish_actions"])
                        accessToken = "access-" + (++tokenNumber)
                    }
                    postGraphRequestFinished(graphPath, 0, "{}")
                }
                if (holdPosts)
                    heldPosts.push(answer)
                else
                    Qt.callLater(answer)
            }
            function answerHeldPosts() {
                var held = heldPosts
                heldPosts = []
                held.forEach(function (answer) { answer() })
            }
        }
    }

    function init() {
        userStorage.clearAll()
        settingsStorage.clearAll()
        keychain = {}
        messageBoxes = []
        service.reset()
        zentoTest.replaceContextProperty("system", phoneSystem)
    }

    function cleanup() {
        zentoTest.restoreContextProperty("system")
    }

    // A network logged in on the phone with the stand-in sign-in item; `errors` collects its
    // social-network connection errors.
    function connectable(properties) {
        var signIn = createTemporaryObject(signInComponent, testCase)
        var all = {facebookItem: signIn, "user.deviceId": "phone-device"}
        for (var key in properties)
            all[key] = properties[key]
        var network = loggedInNetwork(all)
        var errors = []
        network.facebookConnectionError.connect(function (error) { errors.push(error) })
        return {network: network, signIn: signIn, errors: errors}
    }

    function logins() {
        return service.receivedRequests().filter(function (request) { return request.action === "login" })
    }

    // The player connects: the session opens, "me" gives the account's id, and the game network
    // logs in with it; then he grants the write permission and the new token is logged in too.
    function test_sessionOpening() {
        var made = connectable()
        var network = made.network
        var connected = 0
        network.facebookSuccessfullyConnected.connect(function () { ++connected })
        compare(network.facebookConnectionState, "facebookNotConnected")
        network.connectFacebookUser()
        compare(made.signIn.calls, ["openSession"])
        tryCompare(network, "facebookId", "fb-42", 5000)
        compare(made.signIn.calls, ["openSession", "get me"])
        tryCompare(network, "authenticated", true, 5000)
        settle(network)
        compare(logins().length, 1)
        compare(logins()[0].facebook_id, "fb-42")
        compare(logins()[0].oauth_token, "access-1")
        compare(service.user(network.user.userId).facebook_id, "fb-42")
        compare(network.facebookToken, "access-1")
        verify(network.facebookTokenValid)
        compare(connected, 1)
        compare(network.grantedFacebookPermissions, ["public_profile", "user_friends"])
        compare(network.facebookConnectionState, "facebookNoWritePermissions")
        compare(made.errors, [])

        // The write permission: the empty graph post, recorded as asked, and a login with the
        // token that carries it.
        verify(network.showWritePermissionDialogIfNotGrantedYet())
        compare(made.signIn.calls[2], "post ")
        compare(settingsStorage.getValue("writePermissionDialogShownBefore"), true)
        tryCompare(network, "facebookToken", "access-2", 5000)
        tryCompare(network, "authenticated", true, 5000)
        settle(network)
        compare(logins().length, 2)
        compare(logins()[1].oauth_token, "access-2")
        verify(network.grantedFacebookWritePermissions)
        compare(network.facebookConnectionState, "facebookConnected")
        // Granted: nobody is asked again.
        verify(!network.showWritePermissionDialogIfNotGrantedYet(true))
        compare(made.signIn.calls.length, 3)
        compare(made.errors, [])
    }

    // A change of the account's id is remembered until the next user record from the service:
    // that record tells the game of the connection or the disconnection, once.
    function test_facebookIdChangeFlag() {
        var made = connectable()
        var network = made.network
        var told = []
        network.facebookSuccessfullyConnected.connect(function () { told.push("connected") })
        network.facebookSuccessfullyDisconnected.connect(function () { told.push("disconnected") })
        verify(!network.facebookIdGotChanged)

        network.connectFacebookUser()
        tryCompare(network, "facebookId", "fb-42", 5000)
        verify(network.facebookIdGotChanged)
        tryCompare(network, "authenticated", true, 5000)
        settle(network)
        verify(!network.facebookIdGotChanged)
        compare(told, ["connected"])

        // A record that leaves the id as it is tells nothing.
        network.updateUserRanking(3)
        settle(network)
        network.sync()
        settle(network)
        verify(!network.facebookIdGotChanged)
        compare(told, ["connected"])

        // Changed and changed back before the next record: still a change to tell.
        network.facebookId = "fb-7"
        network.facebookId = "fb-42"
        verify(network.facebookIdGotChanged)
        network.authenticateLocalPlayer(true)
        tryCompare(network, "authenticated", true, 5000)
        settle(network)
        verify(!network.facebookIdGotChanged)
        compare(told, ["connected", "connected"])

        // The disconnection: the device goes on as a new user of its own, logged in again
        // without the account, which stays with the user it was connected to.
        var connectedUserId = network.user.userId
        network.disconnectFacebookUser(true)
        compare(network.facebookId, "")
        verify(network.facebookIdGotChanged)
        settle(network)
        verify(!network.facebookIdGotChanged)
        compare(told, ["connected", "connected", "disconnected"])
        var relogin = logins()[logins().length - 1]
        verify(actions().lastIndexOf("login") > actions().indexOf("disconnect_device"))
        compare(relogin.facebook_id, undefined)
        verify(network.authenticated)
        verify(network.user.userId !== connectedUserId)
        compare(network.facebookId, "")
        compare(service.user(network.user.userId).facebook_id, "")
        compare(service.user(connectedUserId).facebook_id, "fb-42")
    }

    // Each thing that goes wrong on the way is told with its own error, and no account logs in.
    function test_connectionErrors_data() {
        return [
            {tag: "refused session", session: "refuse", errorId: "sessionFailed",
             source: "sessionStateChanged", state: {sessionState: 3},
             description: "Changed to sessionState Failed. Reason is that user did not accept fb app permissions. Ask user to connect with facebook again."},
            {tag: "open session without a token", session: "noToken",
             errorId: "noAccessTokenAfterOpenSession", source: "sessionStateChanged",
             state: {sessionState: 1},
             description: "no valid facebook token, although session state is open - this must never happen"},
            {tag: "profile request fails", session: "accept", profileResult: 2,
             errorId: "facebookIdFetchFailed", source: "getGraphRequest", state: {resultState: 2},
             description: "Querying the fbId failed, so no fb connection possible"}
        ]
    }

    function test_connectionErrors(data) {
        var made = connectable()
        made.signIn.player = {session: data.session, writePermission: true}
        made.signIn.profileResult = data.profileResult || 0
        made.network.connectFacebookUser()
        tryCompare(made.errors, "length", 1, 5000)
        var error = made.errors[0]
        compare(error.errorId, data.errorId)
        compare(error.source, data.source)
        compare(error.description, data.description)
        for (var key in data.state)
            compare(error[key], data.state[key], key)
        wait(50)
        settle(made.network)
        compare(logins(), [])
        compare(made.network.facebookId, "")
        compare(made.network.facebookConnectionState, "facebookNotConnected")
    }

    // A refused session is closed before the next try opens a new one.
    function test_connectAgainAfterRefusal() {
        var made = connectable()
        made.signIn.player = {session: "refuse", writePermission: true}
        made.network.connectFacebookUser()
        tryCompare(made.errors, "length", 1, 5000)
        made.signIn.player = {session: "accept", writePermission: true}
        made.network.connectFacebookUser()
        compare(made.signIn.calls, ["openSession", "closeSession", "openSession"])
        tryCompare(made.network, "facebookId", "fb-42", 5000)
        tryCompare(made.network, "authenticated", true, 5000)
        settle(made.network)
        compare(logins().length, 1)
    }

    // A connected player: his session opened, the account logged in.
    function connected(properties) {
        var made = connectable(properties)
        made.network.connectFacebookUser()
        tryCompare(made.network, "facebookToken", "access-1", 5000)
        tryCompare(made.network, "authenticated", true, 5000)
        settle(made.network)
        return made
    }

    // The write permission refused, or the session expiring while asked.
    function test_writePermissionErrors_data() {
        return [
            {tag: "refused", writePermission: false, errorId: "writePermissionsNotGranted",
             description: "User did not accept the write permissions",
             state: "facebookNoWritePermissions"},
            {tag: "session expired", writePermission: "expire",
             errorId: "postGraphRequestFinishedButTokenNotSet",
             description: "Received a post graph request but no fb token is set",
             state: "facebookNoReadPermissions"}
        ]
    }

    function test_writePermissionErrors(data) {
        var made = connected()
        made.signIn.player = {session: "accept", writePermission: data.writePermission}
        service.clearReceived()
        verify(made.network.showWritePermissionDialogIfNotGrantedYet())
        tryCompare(made.errors, "length", 1, 5000)
        compare(made.errors[0].errorId, data.errorId)
        compare(made.errors[0].source, "postGraphRequest")
        compare(made.errors[0].resultState, 0)
        compare(made.errors[0].description, data.description)
        verify(!made.network.grantedFacebookWritePermissions)
        // The account stays connected with the token it has: nothing new to log in with.
        settle(made.network)
        compare(logins(), [])
        compare(made.network.facebookId, "fb-42")
        compare(made.network.facebookConnectionState, data.state)
        // Asked once only, unless forced.
        verify(!made.network.showWritePermissionDialogIfNotGrantedYet())
    }

    // The session expires: the write permission goes; asking again opens a new session, whose
    // token the account logs in with.
    function test_expiry() {
        var made = connected()
        var network = made.network
        made.signIn.expire()
        verify(!network.grantedFacebookWritePermissions)
        compare(made.errors, [])
        service.clearReceived()
        verify(network.showWritePermissionDialogIfNotGrantedYet(true))
        compare(made.signIn.calls.slice(-1), ["openSession"])
        tryCompare(network, "facebookToken", "access-2", 5000)
        tryCompare(network, "authenticated", true, 5000)
        settle(network)
        compare(logins().length, 1)
        compare(logins()[0].facebook_id, "fb-42")
        compare(logins()[0].oauth_token, "access-2")
        compare(made.errors, [])
    }

    // A login answer says the account's token is not valid: without an open session the
    // account is let go; with one, the player is asked for the write permission, and once he
    // grants it the account logs in with the session's new token, which is valid.
    function test_invalidTokenAtLogin_data() {
        return [
            {tag: "session closed", expire: true, facebookId: "", posts: 0, grantedToken: ""},
            {tag: "session open", expire: false, facebookId: "fb-42", posts: 1,
             grantedToken: "access-2"}
        ]
    }

    function test_invalidTokenAtLogin(data) {
        var made = connected({facebookSupportedOnPlatform: true})
        var network = made.network
        if (data.expire)
            made.signIn.expire()
        // The dialog's answer would log in again at once: it waits until the state the invalid
        // token leaves is checked.
        made.signIn.holdPosts = true
        service.clearReceived()
        // The service gets no token with the login and answers that none is valid.
        network.facebookToken = ""
        network.authenticateLocalPlayer(true)
        tryCompare(network, "authenticated", true, 5000)
        compare(network.facebookTokenValid, false)
        compare(network.facebookId, data.facebookId)
        compare(made.signIn.calls.filter(function (call) { return call === "post " }).length, data.posts)
        settle(network)
        compare(logins().length, 1)
        compare(logins()[0].oauth_token, undefined)
        compare(network.facebookTokenValid, false)
        compare(made.signIn.heldPosts.length, data.posts)

        made.signIn.answerHeldPosts()
        if (data.grantedToken) {
            tryCompare(network, "facebookTokenValid", true, 5000)
            settle(network)
            verify(network.authenticated)
            compare(logins().length, 2)
            compare(logins()[1].facebook_id, data.facebookId)
            compare(logins()[1].oauth_token, data.grantedToken)
            compare(network.facebookToken, data.grantedToken)
            compare(network.facebookConnectionState, "facebookConnected")
        } else {
            settle(network)
            compare(logins().length, 1)
            compare(network.facebookTokenValid, false)
        }
        compare(made.errors, [])
    }

    // The next start with the stored account opens its session; the session's new token is
    // logged in with.
    function test_storedAccountAtStart() {
        var made = connected()
        var userId = made.network.user.userId
        made.network.destroy()
        wait(0)
        made.signIn.closeSession()
        made.signIn.calls = []
        service.clearReceived()
        var network = makeNetwork({facebookItem: made.signIn, "user.deviceId": "phone-device",
                                   autoLogin: true})
        compare(made.signIn.calls, ["openSession"])
        compare(network.facebookId, "fb-42")
        tryCompare(network, "facebookToken", "access-2", 5000)
        tryCompare(network, "authenticated", true, 5000)
        settle(network)
        compare(logins().length, 1)
        compare(logins()[0].facebook_id, "fb-42")
        compare(logins()[0].oauth_token, "access-2")
        compare(network.user.userId, userId)
    }

    // Score and achievement reports ask for the write permission when the game wants that.
    function test_scoreReportAsksForTheWritePermission_data() {
        return [{tag: "asked", ask: true, posts: 1}, {tag: "not asked", ask: false, posts: 0}]
    }

    function test_scoreReportAsksForTheWritePermission(data) {
        var made = connected({askForWritePermissionsAtScoreOrAchievementSubmit: data.ask})
        made.network.reportScore(10)
        compare(made.signIn.calls.filter(function (call) { return call === "post " }).length, data.posts)
        settle(made.network)
    }

    // On a desktop platform nothing is opened or asked.
    function test_desktopPlatform() {
        zentoTest.restoreContextProperty("system")
        var made = connectable()
        made.network.connectFacebookUser()
        made.network.facebookId = "fb-42"
        verify(!made.network.showWritePermissionDialogIfNotGrantedYet(true))
        compare(made.signIn.calls, [])
    }
}
