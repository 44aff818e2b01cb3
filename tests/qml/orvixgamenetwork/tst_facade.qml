import QtQuick 2.12
import QtTest 1.2
import Orvix 2.0
import "qrc:/qml/Orvix/gamenetwork/OfflineHandler.js" as Offline

// The game network facade: start-up with login or takeover of the stored session, the work
// after the login, credentials at rest, the service's error codes, e-mail accounts, names,
// countries and the user records.
GameNetworkTestCase {
    id: testCase
    name: "GameNetworkFacade"

    Component {
        id: userComponent
        GameNetworkUser {}
    }

    function test_firstStart_data() {
        return [
            {tag: "without achievements", achievements: [], expected: ["login", "update_user", "get_user_scores"]},
            {tag: "with achievements", achievements: ["firstWin"],
                expected: ["login", "update_user", "get_user_scores", "get_achievement_progress"]}
        ]
    }

    function test_firstStart(data) {
        var authenticatedSignals = 0
        var syncSignals = 0
        var network = makeNetwork({autoLogin: true, achievements: data.achievements})
        network.userAuthenticated.connect(function () { ++authenticatedSignals })
        network.synchAllStorages.connect(function () { ++syncSignals })
        tryCompare(network, "authenticated", true, 5000)
        settle(network)
        compare(actions(), data.expected)
        compare(received(0).device_id, network.user.deviceId)
        compare(received(0).platform, "Linux")
        // The service's record has no locale: the device's own is sent.
        compare(received(1).locale, network.user.locale)
        compare(authenticatedSignals, 1)
        compare(syncSignals, 1)
        verify(network.user.userId > 0)
        verify(network.userScoresInitiallySynced)
        verify(network.userAchievementsInitiallySynced)
        verify(network.userInitiallyInSync)
        verify(!network.initialLogin)
    }

    function test_secondStartTakesOverTheSession() {
        var first = loggedInNetwork()
        first.api.getFriendCount()
        settle(first)
        var userId = first.user.userId
        var timestamp = first.user.timestamp
        first.destroy()
        wait(0)
        service.clearReceived()

        var second = makeNetwork({autoLogin: true})
        // Authenticated at once with the stored token and counter; no login is sent.
        verify(second.authenticated)
        verify(!second.initialLogin)
        compare(second.user.userId, userId)
        settle(second)
        compare(actions().indexOf("login"), -1)
        compare(received(0).timestamp, timestamp)
        compare(received(0).token, service.user(userId).token)
        compare(JSON.parse(second.api.lastResponse).status, "success")
    }

    function test_counterBehindTheServiceIsRepaired() {
        var first = loggedInNetwork()
        first.api.getFriendCount()
        first.api.getFriendCount()
        settle(first)
        var userId = first.user.userId
        var stored = storedValue("userData")
        first.destroy()
        wait(0)
        // As after a crash before the counter was stored: the next start reuses numbers.
        stored.timestamp = 1
        storedValueSet("userData", stored)
        service.clearReceived()

        var second = makeNetwork({autoLogin: true})
        settle(second)
        compare(actions(), ["get_user_scores", "login", "get_user_scores"])
        verify(second.authenticated)
        compare(second.user.userId, userId)
        compare(messageBoxes, [])
    }

    function test_credentialsAtRest() {
        var network = loggedInNetwork()
        var token = service.user(network.user.userId).token
        verify(token)
        compare(keychain["gameNetwork.authenticationToken"], token)
        var stored = storedValue("userData")
        compare(stored.userId, network.user.userId)
        compare(stored.authenticationToken, undefined)
        compare(stored.facebookToken, undefined)

        // An e-mail login made offline waits in the queue without its password.
        service.reachable = false
        network.registerEmailUser("ada@example.org", "secret password")
        tryCompare(network, "connectionError", true, 5000)
        var queue = storedValue("offlineSendingQueue")
        compare(queue.length, 1)
        compare(queue[0].action, "authenticate")
        compare(queue[0].credentials, undefined)
        compare(queue[0].token, undefined)
        verify(JSON.stringify(queue).indexOf("secret password") === -1)
        verify(keychain[queue[0].__secretsRef].indexOf("secret password") !== -1)
        network.destroy()
        wait(0)

        // Next start: the stored login goes out with its password from the keychain.
        service.reachable = true
        service.clearReceived()
        var next = makeNetwork({autoLogin: true})
        tryVerify(function () { return next.authenticationMethodEmail }, 5000)
        settle(next)
        var requests = service.receivedRequests()
        var authenticate = requests.filter(function (r) { return r.action === "authenticate" })
        compare(authenticate.length, 1)
        compare(authenticate[0].credentials.password, "secret password")
        compare(Object.keys(keychain).filter(function (k) { return k.indexOf("offlineRequest") !== -1 }), [])
    }

    // A login that found no service stays under way; asking for a login again once the service
    // is back sends it (once) and logs in.
    function test_loginAskedAgainAfterNoConnection() {
        service.reachable = false
        var network = makeNetwork()
        network.authenticateLocalPlayer()
        tryCompare(network, "connectionError", true, 5000)
        settle(network)
        verify(!network.authenticated)
        compare(network.user.userId, 0)
        service.reachable = true
        service.clearReceived()
        network.authenticateLocalPlayer()
        tryCompare(network, "authenticated", true, 5000)
        settle(network)
        verify(network.user.userId > 0)
        compare(service.receivedActions().filter(function (a) { return a === "login" }), ["login"])
        compare(storedValue("offlineSendingQueue"), [])
    }

    function test_plainTokensMoveToTheKeychain() {
        storedValueSet("userData", {userId: 4, authenticationToken: "old-plain-token", timestamp: 3})
        var network = makeNetwork()
        compare(network.user.authenticationToken, "old-plain-token")
        compare(keychain["gameNetwork.authenticationToken"], "old-plain-token")
        compare(storedValue("userData").authenticationToken, undefined)
    }

    function storedValueSet(key, value) {
        var storage = Qt.createQmlObject('import Orvix 2.0; Storage { databaseName: "oxgn" }', testCase)
        storage.setValue(key, value)
        storage.destroy()
    }

    function test_tokenOfAnotherGame_data() {
        return [
            {tag: "encrypted answer", fault: "error", cleared: true},
            {tag: "plain 403 body", fault: "403", cleared: false}
        ]
    }

    function test_tokenOfAnotherGame(data) {
        var network = loggedInNetwork()
        var oldId = network.user.userId
        var oldToken = service.user(oldId).token
        var answers = []
        var queuedAnswers = []
        network.pauseRequests = true
        network.api.sendRequest({action: "get_friend_count", callback: function (r, response) {
            answers.push(response.data.code)
        }})
        network.api.sendRequest({action: "inbox", callback: function (r, response) {
            queuedAnswers.push(response.status === "error" ? response.data.errorType : "success")
        }})
        service.injectFault(data.fault, {code: 16, message: "Token of another game"})
        var cleared = 0
        network.clearAllStoragesLocally.connect(function () { ++cleared })
        network.pauseRequests = false
        settle(network)
        compare(answers[0], 16)
        compare(messageBoxes, [])
        if (data.cleared) {
            // All local data and the send queue are gone, and a new login follows.
            compare(cleared, 1)
            compare(queuedAnswers, ["requestDiscarded"])
            compare(actions(), ["get_friend_count", "login", "get_user_scores"])
            verify(network.authenticated)
            var token = service.user(network.user.userId).token
            verify(token !== oldToken)
            compare(keychain["gameNetwork.authenticationToken"], token)
        } else {
            // A plain body never came through the game's secret: nothing is wiped.
            compare(cleared, 0)
            compare(actions(), ["get_friend_count", "inbox"])
            compare(queuedAnswers, ["success"])
            compare(network.user.userId, oldId)
            compare(storedValue("userData").userId, oldId)
            compare(keychain["gameNetwork.authenticationToken"], service.user(oldId).token)
        }
    }

    function test_staleSessionLogsInAgainAndResends() {
        var network = loggedInNetwork()
        service.injectFault("error", {code: 12, message: "Session token not found"})
        network.api.reportScore(42, "board")
        settle(network)
        // The same user again, whose locale the service knows by now.
        compare(actions(), ["submit_score", "login", "get_user_scores", "submit_score"])
        compare(service.scores("board").length, 1)
        compare(storedValue("offlineSendingQueue"), [])
        verify(network.authenticated)
    }

    function test_serviceErrorMessageBox() {
        var network = loggedInNetwork({errorReportingLevel: 1})
        service.injectFault("error", {code: 77, message: "Something broke"})
        network.api.getFriendCount()
        settle(network)
        compare(messageBoxes.length, 1)
        verify(messageBoxes[0].indexOf("Error Code: 77") !== -1)
        verify(network.authenticated)
    }

    function test_errorLogLineHidesCredentials() {
        var line = Offline.loggable({action: "update_credentials", token: "token-9",
                                        old_credentials: {password: "old secret"},
                                        new_credentials: {password: "new secret"},
                                        device_id: "device-1"})
        verify(line.indexOf("token-9") === -1, line)
        verify(line.indexOf("secret") === -1, line)
        verify(line.indexOf("device-1") !== -1, line)
        verify(line.indexOf("update_credentials") !== -1, line)
    }

    function test_userImage() {
        var network = loggedInNetwork()
        var results = []
        network.updateUserImage(Qt.resolvedUrl("tst_facade.qml"), function (ok) { results.push(ok) })
        settle(network)
        compare(actions(), ["save_picture", "update_user"])
        verify(received(1).picture_id > 0)
        compare(service.user(network.user.userId).picture_id, received(1).picture_id)

        network.resetUserImage(function (ok) { results.push(ok) })
        settle(network)
        compare(received(2).picture_id, null)

        network.updateUserImage(Qt.resolvedUrl("no-such-picture.jpg"), function (ok) { results.push(ok) })
        compare(results, [true, true, false])
        compare(actions().length, 3)
    }

    function test_emailAccounts() {
        var network = loggedInNetwork()
        var failures = []
        network.authenticateFailedUserAlreadyExists.connect(function (m) { failures.push("exists") })
        network.authenticateFailedUserNotFound.connect(function (m) { failures.push("notFound") })
        network.authenticateFailed.connect(function (m) { failures.push("failed") })

        network.registerEmailUser("grace@example.org", "pw-1")
        tryCompare(network, "authenticationMethodEmail", true, 5000)
        settle(network)
        var emailUserId = network.user.userId
        compare(service.user(emailUserId).email, "grace@example.org")

        network.registerEmailUser("grace@example.org", "pw-1")
        settle(network)
        network.loginEmailUser("nobody@example.org", "pw-1")
        settle(network)
        network.loginEmailUser("grace@example.org", "wrong")
        settle(network)
        compare(failures, ["exists", "notFound", "failed"])
        verify(!network.authenticationMethodEmail)
        compare(messageBoxes, [])

        network.loginEmailUser("grace@example.org", "pw-1")
        tryCompare(network, "authenticationMethodEmail", true, 5000)
        settle(network)
        compare(network.user.userId, emailUserId)

        var results = []
        function answer(ok, code, message) { results.push(ok ? "ok" : code) }
        network.updateEmail("", answer)
        network.updatePassword("", "x", answer)
        network.updatePassword("x", "", answer)
        network.updateEmail("not-an-address", answer)
        settle(network)
        network.updateEmail("grace@example.com", answer)
        settle(network)
        network.updatePassword("wrong", "pw-2", answer)
        settle(network)
        network.updatePassword("pw-1", "pw-2", answer)
        settle(network)
        compare(results, [151, 151, 151, 154, "ok", 158, "ok"])
        compare(service.user(emailUserId).email, "grace@example.com")
        compare(messageBoxes, [])
    }

    function test_userNames_data() {
        return [
            {tag: "plain first name", name: "Ada", accepted: true},
            {tag: "starts with a digit", name: "1ada", accepted: false},
            {tag: "starts with a blank", name: " ada", accepted: false},
            {tag: "player in any case", name: "BestPLAYERever", accepted: false},
            {tag: "me in parentheses", name: "Me (ada)", accepted: false},
            {tag: "substring inside a word", name: "Classic", accepted: false},
            {tag: "another listed substring", name: "Dickens", accepted: false},
            {tag: "empty", name: "", accepted: false}
        ]
    }

    function test_userNames(data) {
        var network = loggedInNetwork()
        compare(network.updateUserName(data.name), data.accepted)
        settle(network)
        if (data.accepted) {
            compare(actions(), ["update_user"])
            compare(received(0).screen_name, data.name)
            compare(network.user.nickName, data.name)
        } else {
            compare(actions(), [])
        }
    }

    function test_nameHelpers() {
        var network = makeNetwork()
        network.user.userId = 7
        verify(network.isUserNameSet("ada"))
        verify(!network.isUserNameSet("7"))
        verify(!network.isUserNameSet(""))
        compare(network.getDisplayNameFromUserName("12", {id: 3}), "Player 12")
        compare(network.getDisplayNameFromUserName("ada", {id: 7}), "Me (ada)")
        verify(network.isValidUserInput("Grace"))
        verify(!network.isValidUserInput("IDIOT"))
    }

    function test_countryCode_data() {
        return [
            {tag: "de_DE to de_AT", locale: "de_DE", code: "AT", result: "de_AT"},
            {tag: "empty to en_AT", locale: "", code: "AT", result: "en_AT"},
            {tag: "short locale", locale: "de", code: "CH", result: "en_CH"},
            {tag: "with a variant", locale: "sr_CS_Latn", code: "RS", result: "sr_RS_Latn"},
            {tag: "no country", locale: "de_DE", code: "", result: ""}
        ]
    }

    function test_countryCode(data) {
        var network = loggedInNetwork()
        network.user.allowAutoLocaleDetection = false
        network.user.locale = data.locale
        network.updateUserCountryCode(data.code)
        compare(network.user.locale, data.result)
        settle(network)
        compare(actions(), ["update_user"])
        compare(received(0).locale, data.result)
        compare(service.user(network.user.userId).locale, data.result)
    }

    function test_countryTables() {
        var network = makeNetwork()
        compare(network.getCountriesArray().length, 243)
        var names = network.getCountriesArrayForComboBox()
        compare(names.length, 244)
        compare(names[0], "No Country Set")
        var codes = network.getCountriesArray().map(function (c) { return c.code })
        verify(codes.indexOf("CS") !== -1)
        verify(codes.indexOf("RS") === -1 && codes.indexOf("ME") === -1 && codes.indexOf("XK") === -1)
        compare(network.getCountryNameFromLocale("de_AT"), "Austria")
        compare(network.getCountryNameFromLocale("sr_RS"), "Serbia")
        compare(network.getCountryNameFromLocale("vi_VN"), "Viet Nam")
        compare(network.getCountryNameFromLocale("xx"), "")
        compare(network.getCountryCodeFromLocale("de_AT"), "AT")
        compare(network.getCountryCodeFromLocale("AT"), "AT")
        compare(network.getCountryCodeFromLocale("deu"), "")
        compare(network.flagUrl, service.hostingUrl.replace("api/", "") + "client/flags/v1/")
        compare(network.getFlagUrlFromLocale("de_AT"), network.flagUrl + "AT.png")
        compare(network.getFlagUrlFromLocale("deu"), "")
    }

    function test_userRecords() {
        var user = createTemporaryObject(userComponent, testCase)
        var blocked = 0
        user.userBlocked.connect(function () { ++blocked })
        compare(user.name, "Player 0")
        user.setFromMap({id: 9, screen_name: "Ada", profile_picture: "p.jpg", platform: "iOS",
                            data: {level: 3}, ranking: 0, status: "confirmed", blocked: true,
                            locale: "en_GB"})
        compare(user.nickName, "Ada")
        compare(user.customData, "{\"level\":3}")
        compare(user.ranking, -1)
        verify(user.isFriend)
        compare(blocked, 1)
        compare(user.locale, "en_GB")
        compare(user.displayName, "Ada")
        user.reset()
        compare(user.userId, 0)
        compare(user.nickName, "")
        verify(!user.blocked)

        // The local user: its name shows as "Me", and its map survives a store.
        var network = makeNetwork()
        network.user.userId = 5
        compare(network.user.displayName, "Me (Player 5)")
        compare(network.user.shortDisplayName, "Me")
        var map = network.user.getUserPropertyMap()
        compare(Object.keys(map).length, 16)
        map.deviceId = "another-device"
        ignoreWarning(/stored device id differs/)
        ignoreWarning("Warning, can't set unknown property nonsense")
        map.nonsense = 1
        network.user.setUserPropertiesFromMap(map)
        compare(network.user.deviceId, "another-device")
    }
}
