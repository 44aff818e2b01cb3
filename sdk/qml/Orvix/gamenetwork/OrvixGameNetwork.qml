import QtQuick 2.12
import "../core"
import "OfflineHandler.js" as Offline
import "countries.js" as Countries
import "SocialNetworkLogic.js" as SocialNetwork

// The game network: the one component a project adds. It owns the transport (`api`), the
// local user and its local databases, logs in or takes over the stored session at start, and
// reacts to every answer. The service's address (`hostingUrl`) and the game's secret
// (`secret`) are settings of the project, empty by default; nothing is sent without an address.
// Scores, achievements, challenges, friends, messages and levels come from GameNetworkSocial.
GameNetworkSocial {
    id: gameNetwork

    property alias gameId: transport.gameId
    property alias secret: transport.password
    property alias hostingUrl: transport.hostingUrl
    property alias url: transport.url
    readonly property alias authenticated: transport.authenticated
    readonly property alias lastRequest: transport.lastRequest
    readonly property alias lastResponse: transport.lastResponse
    readonly property alias waitingForResponse: transport.waitingForResponse
    property alias pauseRequests: transport.pauseRequests
    readonly property alias connectionError: transport.connectionError
    property alias defaultLeaderboardName: transport.defaultLeaderboardName
    property alias requestTimeout: transport.requestTimeout
    property alias connectionRetryInterval: transport.connectionRetryInterval
    readonly property alias api: transport

    // Empty without a service address: there is nowhere to load flags from.
    property string flagUrl: hostingUrl ? hostingUrl.replace("api/", "") + "client/flags/v1/" : ""
    property bool initialized: false
    property bool autoLogin: true
    property bool userInitiallyInSync: false
    property bool initialLogin: true
    property bool clearOfflineSendingQueueAtStartup: false
    property bool clearAllUserDataAtStartup: false
    property bool autoLoadUserScoresAndAchievemenstWhenAuthenticated: true
    property int errorReportingLevel: typeof system !== "undefined" && system && system.debugBuild ? 2 : 1

    readonly property alias user: localUser
    readonly property alias userName: localUser.name
    readonly property alias displayName: localUser.displayName
    property alias defaultUserName: localUser.defaultUserName
    readonly property alias userCustomData: localUser.customData
    readonly property alias userRanking: localUser.ranking
    property alias facebookId: localUser.facebookId
    property alias facebookToken: localUser.facebookToken
    property alias facebookTokenValid: localUser.facebookTokenValid
    readonly property alias userBlocked: localUser.blocked
    readonly property bool authenticationMethodEmail: !!localUser.authenticationMethods
                                                      && !!localUser.authenticationMethods.email

    property var gameNetworkView: null
    property var profileView: null
    property var gameCenterItem: null
    property var facebookItem: typeof facebook !== "undefined" ? facebook : null
    property var multiplayerItem: typeof multiplayer !== "undefined" ? multiplayer : null

    property bool facebookSupportedOnPlatform: false
    property bool autoLoginFacebook: true
    property bool askForWritePermissionsAtFacebookConnect: false
    property bool askForWritePermissionsAtScoreOrAchievementSubmit: true
    property bool askForWritePermissionsOnlyOnce: true
    property var grantedFacebookPermissions: []
    readonly property bool grantedFacebookReadPermissions: grantedFacebookPermissions.indexOf("user_friends") !== -1
    property bool grantedFacebookWritePermissions: false
    readonly property bool facebookConnectionSuccessful: facebookId !== ""
    readonly property bool facebookWritePermissionsAllowed: facebookTokenValid
    readonly property string facebookConnectionState: !facebookId ? "facebookNotConnected"
        : !grantedFacebookReadPermissions ? "facebookNoReadPermissions"
        : (!grantedFacebookWritePermissions || !facebookTokenValid) ? "facebookNoWritePermissions"
        : "facebookConnected"
    // Set by every change of the account's id, reset by the next user record from the service,
    // which tells the game of the connection or disconnection.
    property bool facebookIdGotChanged: false
    onFacebookIdChanged: facebookIdGotChanged = true

    readonly property alias __storage: oxgnStorage
    readonly property alias __settingsStorage: settingsStorage
    property bool __profileRequested: false
    property bool __writePermissionRequested: false
    property string __keychainToken
    property string __keychainFacebookToken
    property bool __addressWarningShown: false

    signal userAuthenticated
    signal userIdChangedOrAboutToChange
    signal clearAllStoragesLocally
    signal clearAllStorages
    signal synchAllStorages
    signal error(var errorData)
    signal authenticateFailed(string message)
    signal authenticateFailedUserAlreadyExists(string message)
    signal authenticateFailedUserNotFound(string message)
    signal disconnectFacebookUserSuccessfullyFinished
    signal deleteFacebookDataSuccessfullyFinished
    signal facebookSuccessfullyConnected
    signal facebookSuccessfullyDisconnected
    signal facebookConnectionError(var error)

    Storage {
        id: oxgnStorage
        databaseName: "oxgn"
    }

    Storage {
        id: settingsStorage
        databaseName: "oxgn_settings"
    }

    LocalUser {
        id: localUser
    }

    OrvixGameNetworkAPI {
        id: transport
        gameNetwork: gameNetwork

        // The counter is stored when the queue has run dry and at least once a second while
        // it runs, not on every request: a write of the database per request would cap the
        // queue at a few dozen requests a second. A counter lost in a crash is repaired by the
        // service's answer to a reused one (a new login).
        onTimestampChanged: {
            localUser.timestamp = timestamp
            if (gameNetwork.initialized && !counterStoreTimer.running)
                counterStoreTimer.start()
        }
        onAuthenticatedChanged: {
            if (authenticated)
                gameNetwork.userGotAuthenticated(false)
            else
                gameNetwork.initialLogin = true
        }
        onConnectionErrorChanged: {
            if (!connectionError && gameNetwork.initialized)
                Offline.sendStoredRequests(gameNetwork, transport)
        }
        // Readable answers again after unreadable ones: the writes kept meanwhile go out.
        onAnswerUnreadableChanged: {
            if (!answerUnreadable && gameNetwork.initialized)
                Offline.sendStoredRequests(gameNetwork, transport)
        }
        onWaitingForResponseChanged: {
            if (!waitingForResponse && counterStoreTimer.running) {
                counterStoreTimer.stop()
                gameNetwork.storeUserData()
            }
            if (!waitingForResponse && !gameNetwork.userInitiallyInSync
                    && gameNetwork.userScoresInitiallySynced
                    && gameNetwork.userAchievementsInitiallySynced)
                gameNetwork.userInitiallyInSync = true
        }
        onError: {
            Offline.handle(gameNetwork, transport, errorData, false, false)
            gameNetwork.error(errorData)
        }
        onResponseFinished: gameNetwork.__handleResponse(request, response)
    }

    // The sign-in item's session and answers drive the social-network connection.
    Connections {
        target: gameNetwork.facebookItem
        ignoreUnknownSignals: true
        function onSessionStateChanged() { SocialNetwork.sessionChanged(gameNetwork) }
        function onGetGraphRequestFinished(graphPath, resultState, result) {
            SocialNetwork.profileAnswered(gameNetwork, graphPath, resultState, result)
        }
        function onPostGraphRequestFinished(graphPath, resultState, result) {
            SocialNetwork.writePermissionAnswered(gameNetwork, resultState)
        }
    }

    Timer {
        id: counterStoreTimer
        interval: 1000
        onTriggered: gameNetwork.storeUserData()
    }

    Connections {
        target: Qt.application
        function onStateChanged() {
            if (Qt.application.state === Qt.ApplicationActive && gameNetwork.initialized
                    && !transport.authenticated)
                gameNetwork.authenticateLocalPlayer()
        }
    }

    Component.onCompleted: {
        if (clearAllUserDataAtStartup)
            clearAllUserData()
        if (clearOfflineSendingQueueAtStartup)
            clearOfflineSendingQueue()
        var scores = oxgnStorage.getValue("userScores")
        if (scores !== undefined)
            userScores = scores
        var stored = __loadUserData()
        initialLogin = !stored
        Offline.load(gameNetwork)
        initialized = true
        if (autoLogin) {
            if (facebookId && facebookToken && facebookItem && facebookItem.openSession)
                facebookItem.openSession()
            authenticateLocalPlayer()
        }
    }

    Component.onDestruction: {
        if (counterStoreTimer.running)
            storeUserData()
        Offline.storeIfChanged(gameNetwork)
    }

    // Stored user data and credentials

    function __keychain() {
        return typeof nativeUtils !== "undefined" && nativeUtils ? nativeUtils : null
    }

    function __loadUserData() {
        var map = oxgnStorage.getValue("userData")
        if (!map)
            return false
        var keychain = __keychain()
        // Tokens stored in clear by an earlier version move to the keychain.
        var plainToken = map.authenticationToken || ""
        var plainFacebookToken = map.facebookToken || ""
        delete map.authenticationToken
        delete map.facebookToken
        localUser.setUserPropertiesFromMap(map)
        if (keychain) {
            __keychainToken = keychain.getKeychainValue("gameNetwork.authenticationToken")
            __keychainFacebookToken = keychain.getKeychainValue("gameNetwork.facebookToken")
        }
        localUser.authenticationToken = __keychainToken || plainToken
        localUser.facebookToken = __keychainFacebookToken || plainFacebookToken
        if (plainToken || plainFacebookToken)
            storeUserData()
        return true
    }

    function storeUserData() {
        var map = localUser.getUserPropertyMap()
        var keychain = __keychain()
        if (keychain) {
            if (map.authenticationToken !== __keychainToken) {
                if (map.authenticationToken)
                    keychain.setKeychainValue("gameNetwork.authenticationToken", map.authenticationToken)
                else
                    keychain.clearKeychainValue("gameNetwork.authenticationToken")
                __keychainToken = map.authenticationToken
            }
            if (map.facebookToken !== __keychainFacebookToken) {
                if (map.facebookToken)
                    keychain.setKeychainValue("gameNetwork.facebookToken", map.facebookToken)
                else
                    keychain.clearKeychainValue("gameNetwork.facebookToken")
                __keychainFacebookToken = map.facebookToken
            }
        }
        delete map.authenticationToken
        delete map.facebookToken
        oxgnStorage.setValue("userData", map)
    }

    function clearAllUserData() {
        Offline.clear(gameNetwork)
        oxgnStorage.clearAll()
        var keychain = __keychain()
        if (keychain) {
            keychain.clearKeychainValue("gameNetwork.authenticationToken")
            keychain.clearKeychainValue("gameNetwork.facebookToken")
        }
        __keychainToken = ""
        __keychainFacebookToken = ""
        __clearUserData()
        localUser.reset()
        localUser.authenticationToken = ""
        localUser.facebookToken = ""
        localUser.authenticationMethods = {}
        clearAllStoragesLocally()
    }

    function clearOfflineSendingQueue() {
        Offline.clear(gameNetwork)
    }

    function __forgetStoredRequest(request) {
        Offline.forget(gameNetwork, transport, request)
    }

    function __clearUserData() {
        userInitiallyInSync = false
        userScores = {}
        userScoresInitiallySynced = false
        userAchievementsInitiallySynced = false
        oxgnStorage.clearValue("userScores")
        oxgnStorage.clearValue("userAchievements")
        __clearSocialData()
    }

    // Session

    function authenticateLocalPlayer(forcedLogin) {
        if (!gameId) {
            console.warn("WARNING: no gameId set for the game network: no login possible")
            return
        }
        if (!hostingUrl) {
            if (!__addressWarningShown)
                console.warn("WARNING: the game network's address (hostingUrl) is not set: nothing is sent")
            __addressWarningShown = true
            return
        }
        if (forcedLogin) {
            localUser.authenticationToken = ""
            storeUserData()
        }
        if (localUser.authenticationToken && localUser.userId !== 0) {
            transport.token = localUser.authenticationToken
            transport.timestamp = localUser.timestamp
            if (!transport.connectionError)
                transport.authenticated = true
            return
        }
        // A login that found no connection stays under way until a request finds the service
        // again: asking once more sends that login as the request that tries.
        var failed = transport.firstRequestForConnectionError
        if (transport.connectionError && failed && transport.currentlySendingRequest === undefined
                && (failed.action === "login" || failed.action === "authenticate")) {
            transport.sendRequest(failed)
            return
        }
        transport.authenticateLocalPlayer(localUser)
    }

    function sync() {
        if (transport.authenticated)
            userGotAuthenticated(true)
        else
            authenticateLocalPlayer()
    }

    function userGotAuthenticated(force) {
        // A write whose answer was lost goes first: it can only be settled before any other
        // request of its session (a stored session taken over at start).
        Offline.sendStoredRequests(gameNetwork, transport, true)
        if (initialLogin || autoLoadUserScoresAndAchievemenstWhenAuthenticated || force) {
            transport.getUserScore()
            if (achievements && achievements.length > 0)
                transport.getAchievementProgress()
            else
                userAchievementsInitiallySynced = true
        }
        synchAllStorages()
        Offline.sendStoredRequests(gameNetwork, transport)
        initialLogin = false
        userAuthenticated()
    }

    function __relogin() {
        localUser.authenticationToken = ""
        storeUserData()
        transport.authenticateLocalPlayer(localUser)
    }

    function __handleResponse(request, response) {
        var data = response.data
        if (response.status !== "success") {
            __handleErrorResponse(request, response)
            return
        }
        switch (request.action) {
        case "login":
            var record = data && data.user ? data.user : {}
            record.oauth_token = data ? data.oauth_token : undefined
            record.oauth_token_valid = data ? data.oauth_token_valid : undefined
            updateUserData(record, "login")
            break
        case "authenticate":
            if (request.method) {
                var methods = {}
                for (var name in localUser.authenticationMethods)
                    methods[name] = localUser.authenticationMethods[name]
                methods[request.method] = true
                localUser.authenticationMethods = methods
            }
            updateUserData(data && data.user ? data.user : {}, "login")
            sync()
            break
        case "disconnect_device":
        case "delete_user":
            updateUserData(data, "disconnect")
            disconnectFacebookUserSuccessfullyFinished()
            break
        case "delete_user_facebook_data":
            deleteFacebookDataSuccessfullyFinished()
            break
        case "update_user":
            updateUserData(data, "update")
            break
        default:
            __handleSocialResponse(request, response)
            break
        }
    }

    function __handleErrorResponse(request, response) {
        var code = response.data ? response.data.code : undefined
        var message = response.data ? response.data.message : ""
        var action = request.action
        var errorData = {code: 2, errorType: "serverResponseErrorStatus", serverRequest: request,
            serverResponse: response, message: "Server response has an error."}
        var relogin = false
        if ([12, 14, 15, 100, 101].indexOf(code) !== -1) {
            Offline.handle(gameNetwork, transport, errorData, false, false)
            relogin = true
        } else if (code === 16 && transport.lastResponseVerified) {
            // The stored session belongs to another game: start afresh, without asking.
            clearAllUserData()
            transport.clearSendRequestQueue()
            relogin = true
        } else if (code === 111 || code === 112) {
            localUser.authenticationToken = ""
            storeUserData()
            disconnectFacebookUser()
            Offline.handle(gameNetwork, transport, errorData, true, false)
        } else if (action === "authenticate" && [155, 156, 157].indexOf(code) !== -1) {
            var methods = {}
            for (var name in localUser.authenticationMethods) {
                if (name !== "email")
                    methods[name] = localUser.authenticationMethods[name]
            }
            localUser.authenticationMethods = methods
            storeUserData()
            if (code === 156)
                authenticateFailedUserAlreadyExists(message)
            else if (code === 157)
                authenticateFailedUserNotFound(message)
            else
                authenticateFailed(message)
        } else if ((action === "update_user_identifier" || action === "update_credentials")
                   && [151, 154, 155, 156, 157, 158].indexOf(code) !== -1) {
            // Refused changes reach the caller's callback only.
        } else {
            // Also a code 16 from a plain answer that did not come through the game's secret:
            // it cannot wipe local data.
            Offline.handle(gameNetwork, transport, errorData, true, false)
        }
        error(errorData)
        if (relogin)
            __relogin()
    }

    function updateUserData(record, source) {
        if (!record)
            return
        if (typeof record.id === "number")
            localUser.userId = record.id
        localUser.setFromMap(record)
        if (source === "login" && record.locale !== undefined && record.locale !== localUser.locale)
            transport.updateUser(localUser)
        if (source === "disconnect") {
            localUser.facebookId = ""
            var methods = {}
            for (var name in localUser.authenticationMethods) {
                if (name !== "email")
                    methods[name] = localUser.authenticationMethods[name]
            }
            localUser.authenticationMethods = methods
        }
        localUser.facebookToken = typeof record.oauth_token === "string" ? record.oauth_token : ""
        if (record.oauth_token_valid !== undefined) {
            localUser.facebookTokenValid = typeof record.oauth_token_valid === "boolean"
                    ? record.oauth_token_valid : false
            if (!localUser.facebookTokenValid && localUser.facebookId && facebookSupportedOnPlatform) {
                if (!(facebookItem && facebookItem.sessionState === SocialNetwork.sessionOpened)) {
                    localUser.facebookId = ""
                    localUser.facebookToken = ""
                }
                if (!(localUser.facebookToken && !grantedFacebookWritePermissions))
                    showWritePermissionDialogIfNotGrantedYet()
            }
        }
        localUser.authenticationToken = transport.token
        var stored = oxgnStorage.getValue("userData")
        if (stored && stored.userId && stored.userId !== localUser.userId) {
            __clearUserData()
            if (source === "disconnect")
                __relogin()
            userIdChangedOrAboutToChange()
        } else if (source === "disconnect") {
            console.error("ERROR: the user id did not change after disconnecting")
        }
        storeUserData()
        if (facebookIdGotChanged) {
            facebookIdGotChanged = false
            if (source === "login")
                facebookSuccessfullyConnected()
            else if (source === "disconnect")
                facebookSuccessfullyDisconnected()
        }
    }

    // E-mail accounts

    function __emailAllowed() {
        if (facebookId) {
            console.error("ERROR: an e-mail login is not possible while a social-network account is connected")
            return false
        }
        return true
    }
    function connectEmailUser(email, password) {
        if (__emailAllowed())
            transport.connectWithEmail(email, password, "")
    }
    function registerEmailUser(email, password) {
        if (__emailAllowed())
            transport.connectWithEmail(email, password, "register")
    }
    function loginEmailUser(email, password) {
        if (__emailAllowed())
            transport.connectWithEmail(email, password, "login")
    }
    function __changeAnswer(callback) {
        return function (request, response) {
            if (!callback)
                return
            if (response.status === "success")
                callback(true)
            else
                callback(false, response.data ? response.data.code : undefined,
                         response.data ? response.data.message : "")
        }
    }
    function updateEmail(newEmail, callback) {
        if (!newEmail) {
            if (callback)
                callback(false, 151, "Email address can't be blank")
            return
        }
        if (!authenticationMethodEmail) {
            console.warn("WARNING: updateEmail needs an e-mail login")
            return
        }
        transport.updateEmail(newEmail, __changeAnswer(callback))
    }
    function updatePassword(oldPassword, newPassword, callback) {
        if (!oldPassword) {
            if (callback)
                callback(false, 151, "Old password can't be blank")
            return
        }
        if (!newPassword) {
            if (callback)
                callback(false, 151, "New password can't be blank")
            return
        }
        if (!authenticationMethodEmail) {
            console.warn("WARNING: updatePassword needs an e-mail login")
            return
        }
        transport.updatePassword(oldPassword, newPassword, __changeAnswer(callback))
    }
    function disconnectEmailUser() {
        if (authenticationMethodEmail)
            disconnectFacebookUser(true)
    }

    // Social network and account removal

    function disconnectFacebookUser(clearLocalData, clearServerDataOfFacebookUser) {
        if (!facebookId || !facebookToken)
            console.error("ERROR: disconnectFacebookUser: no social-network account is connected")
        if (facebookItem && facebookItem.closeSession)
            facebookItem.closeSession()
        __clearUserData()
        userIdChangedOrAboutToChange()
        if (clearServerDataOfFacebookUser === true)
            transport.deleteUserFacebookData(localUser)
        if (clearLocalData !== false)
            clearAllStoragesLocally()
        transport.disconnectDevice(localUser)
        localUser.facebookId = ""
        localUser.facebookToken = ""
    }
    function deleteUser() {
        if (facebookItem && facebookItem.closeSession)
            facebookItem.closeSession()
        clearAllStoragesLocally()
        localUser.facebookId = ""
        localUser.facebookToken = ""
        transport.deleteUser(localUser)
    }
    function deleteFacebookData() {
        transport.deleteUserFacebookData(localUser)
    }
    function connectFacebookUser() {
        SocialNetwork.connect(gameNetwork)
    }
    // Asks the player for the social network's write permission unless that was done before
    // (with askForWritePermissionsOnlyOnce) or cannot be done; returns whether he was asked.
    function showWritePermissionDialogIfNotGrantedYet(forceShow) {
        return SocialNetwork.showWritePermissionDialog(gameNetwork, forceShow === true)
    }
    function __onDesktopPlatform() {
        return typeof system !== "undefined" && !!system && !!system.desktopPlatform
    }

    // User profile

    function updateUserName(newUserName) {
        var name = String(newUserName).toLowerCase()
        if (!isUserNameSet(name) || name.indexOf(qsTr("me").toLowerCase() + " (") !== -1
                || name.indexOf(qsTr("player").toLowerCase()) !== -1 || !isValidUserInput(name)) {
            console.log("OXGN: invalid username:", newUserName)
            return false
        }
        localUser.nickName = newUserName
        transport.updateUser(localUser)
        return true
    }
    function updateUserImage(fileUrl, callback) {
        var exists = !!fileUrl && (typeof fileUtils === "undefined" || !fileUtils
                                   || fileUtils.existsFileFromUrl(String(fileUrl))
                                   || fileUtils.existsFile(String(fileUrl)))
        if (!exists) {
            console.log("Error: File at location", fileUrl, "does not exist.")
            if (callback)
                callback(false)
            return
        }
        transport.uploadImage(fileUrl, function (request, response) {
            var data = response.status === "success" ? response.data : null
            if (typeof data === "string") {
                try {
                    data = JSON.parse(data)
                } catch (e) {
                    data = null
                }
            }
            if (data && data.id > 0) {
                transport.updateUserImage(data.id)
                if (callback)
                    callback(true)
            } else {
                console.log("OXGN: the picture upload failed:", JSON.stringify(response))
                if (callback)
                    callback(false)
            }
        })
    }
    function resetUserImage(callback) {
        transport.updateUserImage(null)
        if (callback)
            callback(true)
    }
    function updateUserRanking(newUserRanking) {
        if (newUserRanking === undefined || newUserRanking === null || newUserRanking === "")
            return false
        localUser.ranking = newUserRanking
        transport.updateUser(localUser)
        return true
    }
    function updateUserCustomData(newUserData) {
        if (newUserData === undefined || newUserData === null || newUserData === "")
            return false
        localUser.customData = typeof newUserData === "string" ? newUserData
                                                               : JSON.stringify(newUserData)
        transport.updateUser(localUser)
        return true
    }

    // Names

    function isValidUserInput(text) {
        if (!text)
            return false
        var lower = String(text).toLowerCase()
        var refused = ["fuck", "sex", "porn", "p0rn", "gay", "fick", "dick", "schwanz", "penis",
                       "muschi", "wix", "ass", "arsch", "idiot"]
        for (var i = 0; i < refused.length; ++i) {
            if (lower.indexOf(refused[i]) !== -1)
                return false
        }
        return true
    }
    function isUserNameSet(name) {
        if (!name)
            return false
        var first = String(name).charAt(0)
        return !(first === " " || (first >= "0" && first <= "9"))
    }
    function getDisplayNameFromUserName(name, userObject) {
        var result = isUserNameSet(name) ? name : defaultUserName.arg(name)
        if (userObject && userObject.id !== undefined && userObject.id === localUser.userId)
            return qsTr("Me") + " (" + result + ")"
        return result
    }

    // Countries and locales

    function getCountryCodeFromLocale(locale) {
        if (!locale)
            return ""
        if (locale.length === 2)
            return locale
        if (locale.length >= 5)
            return locale.substr(3, 2)
        return ""
    }
    function updateUserCountryCode(code) {
        var current = localUser.locale
        var locale
        if (!code)
            locale = ""
        else if (current.length < 4)
            locale = "en_" + code
        else
            locale = current.substr(0, 3) + code + current.substr(5)
        updateUserLocale(locale)
    }
    function updateUserLocale(locale) {
        if (locale !== localUser.locale) {
            localUser.allowAutoLocaleDetection = false
            localUser.locale = locale
        }
        transport.updateUser(localUser)
    }
    function getCountriesArray() {
        return Countries.countries
    }
    function getCountriesArrayForComboBox() {
        var names = ["No Country Set"]
        for (var i = 0; i < Countries.countries.length; ++i)
            names.push(Countries.countries[i].name)
        return names
    }
    function getCountryNameFromLocale(locale) {
        var name = Countries.namesByCode[getCountryCodeFromLocale(locale)]
        return name ? name : ""
    }
    function getFlagUrlFromLocale(locale) {
        var code = getCountryCodeFromLocale(locale)
        return code.length === 2 && flagUrl ? flagUrl + code + ".png" : ""
    }
}
