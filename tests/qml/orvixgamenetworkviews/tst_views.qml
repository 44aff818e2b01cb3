import QtQuick 2.12
import QtQuick.Window 2.12
import QtTest 1.2
import Orvix 2.0

// The game network views against the service double: each screen opened by clicks in the
// window, its data seen in its items, and no QML warning on the way.
Item {
    id: stage
    width: 480
    height: 720

ViewsTestCase {
    id: testCase
    name: "GameNetworkViews"

    Component {
        id: viewComponent
        OrvixGameNetworkView {
            width: stage.width
            height: stage.height
        }
    }

    Component {
        id: authenticationComponent
        AuthenticationView {
            width: stage.width
            height: stage.height
        }
    }

    Component {
        id: achievementComponent
        Achievement {}
    }

    function shown(properties) {
        return viewedNetwork(properties, viewComponent)
    }

    // Scores of other players, then a new login that reloads the visible lists.
    function withScores(network, values) {
        var ids = addScores(network, values)
        network.sync()
        settle(network)
        return ids
    }

    function list(view, name) {
        var lists = view.leaderboardView.lists()
        for (var i = 0; i < lists.length; ++i) {
            if (lists[i].listName === name)
                return lists[i]
        }
        fail("no list " + name)
    }

    function rowTexts(listItem) {
        return visibleItems(listItem, "leaderboardRow").map(function (row) {
            return row.positionText + " " + row.displayName + " " + row.scoreText
        })
    }

    // The check after each test sees QML warnings.
    function test_warningsAreSeen() {
        console.warn("a warning of " + Qt.resolvedUrl("tst_views.qml"))
        compare(qmlWarnings.messages().length, 1)
        qmlWarnings.clear()
    }

    function test_loadingCounterNeverBelowZero() {
        var made = shown()
        var network = made[0]
        var view = made[1]
        compare(view.loadingCounter, 0)
        var indicator = findAll(view, "loadingIndicator")[0]
        verify(!indicator.visible)

        // A slow answer shows the indicator while it runs.
        service.injectFault("delay", {ms: 400})
        network.getLeaderboardScores(network.defaultLeaderboardName, 0, false)
        tryCompare(view, "loadingCounter", 1, 20000)
        verify(indicator.visible)
        settle(network)
        compare(view.loadingCounter, 0)
        verify(!indicator.visible)

        // A count written below 0 is set to 0, with a warning.
        ignoreWarning("GameNetworkView: loadingCounter -1 is below 0; set to 0")
        view.loadingCounter -= 1
        ignoreWarning("GameNetworkView: loadingCounter -2 is below 0; set to 0")
        view.loadingCounter -= 2
        compare(view.loadingCounter, 0)
        compare(qmlWarnings.messages(), ["GameNetworkView: loadingCounter -1 is below 0; set to 0",
                                         "GameNetworkView: loadingCounter -2 is below 0; set to 0"])
        qmlWarnings.clear()
        // More answers than requests (error answers for requests never sent) leave it at 0.
        service.reachable = false
        network.getLeaderboardScores(network.defaultLeaderboardName, 0, false)
        network.getLeaderboardScores(network.defaultLeaderboardName, 168, false)
        tryCompare(network, "connectionError", true, 5000)
        settle(network)
        compare(view.loadingCounter, 0)
        verify(!indicator.visible)
        service.reachable = true
    }

    function test_leaderboardByClicks() {
        var made = shown()
        var network = made[0]
        var view = made[1]
        var ids = withScores(network, [50, 120, 80])
        compare(view.state, "leaderboard")
        compare(findOne(view, "title").text, "Highscores")
        compare(findOne(view, "subtitle").text, "All Time")

        // Both all-time lists loaded when the screen showed; the local user is the last one.
        var all = list(view, "alltimeAll")
        tryVerify(function () { return all.scoreArray.length === 3 }, 5000)
        compare(rowTexts(all), ["1 Player " + ids[1] + " 120", "2 Me (Player " + ids[2] + ") 80",
                                "3 Player " + ids[0] + " 50"])
        var rows = visibleItems(all, "leaderboardRow")
        rows.forEach(verifyInWindow)
        // The local user's row is highlighted with the light tint.
        verify(Qt.colorEqual(rows[1].color, view.tintLightColor))
        verify(Qt.colorEqual(rows[0].color, "white"))
        compare(findAll(rows[0], "name")[0].textFormat, Text.PlainText)
        verify(!list(view, "weekAll").visible)

        var selected = []
        view.leaderboardView.scoreSelected.connect(function (scoreData) { selected.push(scoreData) })
        click(rows[0])
        compare(selected.length, 1)
        compare(selected[0].value, 120)

        // The more menu switches the time frame.
        click(findOne(view, "moreIcon"))
        verify(view.moreMenuOpen)
        var entries = visibleItems(view, "moreMenuEntry")
        compare(entries.map(function (entry) { return entry.label }), ["All Time", "This Week", "Today", "Profile"])
        service.clearReceived()
        click(entries[1])
        verify(!view.moreMenuOpen)
        compare(view.timeFrame, "week")
        compare(findOne(view, "subtitle").text, "This Week")
        var week = list(view, "weekAll")
        verify(week.visible)
        verify(!all.visible)
        tryVerify(function () { return week.scoreArray.length === 3 }, 5000)
        var limits = service.receivedRequests().filter(function (request) { return request.action === "get_scores" })
                .map(function (request) { return request.time_limit + "/" + request.friends_only })
        compare(limits.sort(), ["168/false", "168/true"])

        // Tapping outside the open menu closes it.
        click(findOne(view, "moreIcon"))
        verify(view.moreMenuOpen)
        mouseClick(stage, 20, stage.height - 20)
        verify(!view.moreMenuOpen)
    }

    function test_ownRowBelowThePage() {
        var made = shown({defaultPerPageCount: 2})
        var network = made[0]
        var view = made[1]
        var ids = withScores(network, [90, 80, 70, 10])
        var all = list(view, "alltimeAll")
        tryVerify(function () { return all.scoreArray.length === 2 }, 5000)
        settle(network)
        // Position 3 (0-based) is not on the page of two: the own row follows it.
        compare(all.pageMetaData.pos, 3)
        compare(all.ownRow.pos, 3)
        var texts = rowTexts(all)
        compare(texts, ["1 Player " + ids[0] + " 90", "2 Player " + ids[1] + " 80",
                        "4 Me (Player " + ids[3] + ") 10"])
        var rows = visibleItems(all, "leaderboardRow")
        verify(Qt.colorEqual(rows[2].color, view.tintLightColor))
        rows.forEach(verifyInWindow)
        verify(rows[2].mapToItem(stage, 0, 0).y > rows[1].mapToItem(stage, 0, 0).y)

        // "Show more..." asks for more rows of the first page; then the own row is on it.
        service.clearReceived()
        click(findOne(all, "showMore"))
        tryVerify(function () { return all.scoreArray.length === 4 }, 5000)
        settle(network)
        compare(received(0).per_page, 4)
        compare(all.ownRow, null)
        compare(rowTexts(all).length, 4)
        compare(visibleItems(all, "showMore").length, 0)
    }

    function test_weeklyFriendsAnswerFillsOnlyThatList() {
        var network = loggedInNetwork()
        var view = createTemporaryObject(viewComponent, stage, {gameNetworkItem: network, visible: false})
        network.gameNetworkView = view
        var rows = [{user_id: 7, pos: 0, value: 12}]
        view.leaderboardView.updateLeaderboardData({scores: rows},
            {action: "get_scores", key: network.currentActiveLeaderboard, time_limit: 168, friends_only: true})
        var lists = view.leaderboardView.lists()
        compare(lists.length, 6)
        lists.forEach(function (item) {
            compare(item.scoreArray.length, item.listName === "weekFriends" ? 1 : 0, item.listName)
        })
        // An answer for another leaderboard fills nothing.
        view.leaderboardView.updateLeaderboardData({scores: rows},
            {action: "get_scores", key: "otherBoard", time_limit: 24, friends_only: false})
        compare(list(view, "dayAll").scoreArray.length, 0)
        view.leaderboardView.clearAllLeaderboards()
        compare(list(view, "weekFriends").scoreArray.length, 0)
    }

    function test_achievementScreen() {
        var first = achievementComponent.createObject(testCase, {key: "first", name: "First <b>Win</b>",
            description: "Win once", points: 10})
        var second = achievementComponent.createObject(testCase, {key: "second", name: "Collector",
            description: "Collect four", descriptionAfterUnlocking: "Collected four", target: 4, points: 20})
        var network = makeNetwork({achievements: [first, second]})
        var view = createTemporaryObject(viewComponent, stage, {gameNetworkItem: network})
        network.gameNetworkView = view
        network.authenticateLocalPlayer()
        tryCompare(network, "authenticated", true, 5000)
        settle(network)
        // The first records of this development run register both achievements.
        var actions = service.receivedActions()
        compare(actions.filter(function (action) { return action === "save_achievement" }).length, 2)
        verify(actions.indexOf("get_achievement_progress") !== -1)

        verify(view.showAchievementsHeaderIcon)
        service.clearReceived()
        click(findOne(view, "achievementsIcon"))
        compare(view.state, "achievement")
        compare(findOne(view, "title").text, "Achievements")
        settle(network)
        compare(service.receivedActions().indexOf("save_achievement"), -1)

        var rows = visibleItems(view, "achievementRow")
        compare(rows.length, 2)
        rows.forEach(verifyInWindow)
        compare(rows[0].nameText, "First <b>Win</b>")
        compare(findAll(rows[0], "achievementName")[0].textFormat, Text.PlainText)
        compare(rows[0].pointsText, "10 points")
        compare(rows[1].percentText, "0% completed")
        compare(rows[1].descriptionText, "Collect four")

        network.incrementAchievement("second", 2)
        settle(network)
        compare(rows[1].percentText, "50% completed")
        compare(findAll(stage.Window.contentItem, "achievementBanner").length, 0)
        network.incrementAchievement("second", 2)
        settle(network)
        compare(rows[1].percentText, "100% completed")
        compare(rows[1].descriptionText, "Collected four")
        // Reaching it shows a banner over the window.
        var banners = findAll(stage.Window.contentItem, "achievementBanner")
        compare(banners.length, 1)
        compare(banners[0].text, "Achievement reached: Collector")
        verifyInWindow(banners[0])
        banners[0].destroy()
        view.achievementView.displayNotificationWhenAchievementIsReached = false
        network.unlockAchievement("first")
        settle(network)
        wait(0)
        compare(findAll(stage.Window.contentItem, "achievementBanner").length, 0)

        var clicked = []
        view.achievementView.achievementClicked.connect(function (key, index) { clicked.push(key + "@" + index) })
        click(rows[1])
        compare(clicked, ["second@1"])

        network.achievements = []
        first.destroy()
        second.destroy()
    }

    function test_publishBuildRegistersNoAchievements() {
        var first = achievementComponent.createObject(testCase, {key: "first", name: "First"})
        var network = makeNetwork({achievements: [first]})
        var view = createTemporaryObject(viewComponent, stage, {gameNetworkItem: network})
        view.achievementView.__publishBuild = true
        network.gameNetworkView = view
        network.authenticateLocalPlayer()
        tryCompare(network, "authenticated", true, 5000)
        settle(network)
        verify(service.receivedActions().indexOf("get_achievement_progress") !== -1)
        compare(service.receivedActions().indexOf("save_achievement"), -1)
        network.achievements = []
        first.destroy()
    }

    function test_challengeScreen() {
        var made = shown()
        var network = made[0]
        var view = made[1]
        var ids = withScores(network, [40, 30])
        service.makeFriends(ids[1], ids[0])
        // Another player's name is shown as it is, never as markup.
        var markup = "<img src=\"file:///etc/hostname\"><a href=\"https://example.com\">bob</a>"
        service.setUserName(ids[0], markup)
        network.showChallengeView()
        compare(view.state, "challenge")
        compare(findOne(view, "title").text, "Challenges")
        var challenge = view.challengeView
        compare(challenge.state, "challengeOverview")

        click(findOne(view, "challengeMenu_friendList"))
        compare(challenge.state, "friendList")
        tryVerify(function () { return network.friends.length === 1 }, 5000)
        var friendRow = findOne(view, "friendRow")
        verifyInWindow(friendRow)
        compare(findOne(friendRow, "friendName").text, "Username: " + markup)
        compare(findOne(friendRow, "friendName").textFormat, Text.PlainText)
        service.clearReceived()
        click(findOne(friendRow, "challengeButton"))
        compare(challenge.state, "challengeOverview")
        settle(network)
        compare(received(0).action, "create_challenge")
        compare(received(0).challenged_id, ids[0])
        var challengeId = network.lastCreatedChallengeData.id
        verify(challengeId > 0)

        // The challenger's score makes it pending; it shows among the friends' pending ones.
        network.reportScore(33, undefined, [challengeId])
        settle(network)
        click(findOne(view, "challengeMenu_pendingChallenges"))
        compare(challenge.state, "pendingChallenges")
        tryVerify(function () { return network.pendingChallengesOfFriends.length === 1 }, 5000)
        var row = findOne(view, "challengeRow")
        verifyInWindow(row)
        compare(row.summary, "pending: Me (Player " + ids[1] + ") (33) vs. " + markup + " (-)")
        compare(findOne(row, "challengeText").textFormat, Text.PlainText)
        verify(!findAll(row, "acceptButton")[0].visible)

        click(findOne(view, "challengeBack"))
        compare(challenge.state, "challengeOverview")
    }

    function test_profileScreen() {
        var made = shown()
        var network = made[0]
        var view = made[1]
        click(findOne(view, "moreIcon"))
        click(visibleItems(view, "moreMenuEntry")[3])
        compare(view.state, "profile")
        compare(findOne(view, "title").text, "Profile")
        compare(visibleItems(view, "subtitle").length, 0)
        var profile = view.profileView
        var name = findOne(profile, "profileName")
        verifyInWindow(name)
        compare(name.text, network.displayName)
        compare(name.textFormat, Text.PlainText)

        // A refused name gets the explanation; an accepted one goes to the service. The dialog
        // starts with the nick name, empty while there is none.
        click(findOne(profile, "changeNameButton"))
        compare(nativeStandIn.textInputs.length, 1)
        compare(nativeStandIn.textInputs[0].shown, "")
        nativeStandIn.textInputFinished(true, "1st player")
        tryCompare(nativeStandIn.messageBoxes, "length", 1, 20000)
        compare(nativeStandIn.messageBoxes[0], "Invalid Username: " + profile.invalidNameText)
        nativeStandIn.messageBoxFinished(true)
        service.clearReceived()
        click(findOne(profile, "changeNameButton"))
        tryCompare(nativeStandIn.textInputs, "length", 2, 20000)
        nativeStandIn.textInputFinished(true, "<i>ada</i>")
        settle(network)
        compare(received(0).action, "update_user")
        compare(name.text, "Me (<i>ada</i>)")
        click(findOne(profile, "changeNameButton"))
        tryCompare(nativeStandIn.textInputs, "length", 3, 20000)
        compare(nativeStandIn.textInputs[2].shown, "<i>ada</i>")
        nativeStandIn.textInputFinished(false, "")

        // The country list: "No Country Set" clears the country.
        verify(network.userInitiallyInSync)
        click(findOne(profile, "changeCountryButton"))
        verify(profile.countryListOpen)
        var countries = visibleItems(profile, "countryEntry")
        verify(countries.length > 3)
        service.clearReceived()
        click(countries[0])
        verify(!profile.countryListOpen)
        settle(network)
        compare(received(0).action, "update_user")
        compare(network.user.locale, "")
        compare(findOne(profile, "countryText").text, "Your country is shown in the leaderboard.")

        // The about box ends with the device and user ids.
        click(findOne(view, "moreIcon"))
        var entries = visibleItems(view, "moreMenuEntry")
        compare(entries.map(function (entry) { return entry.label }), ["About"])
        click(entries[0])
        tryCompare(profile.aboutDialog, "isOpen", true)
        var about = findAll(profile, "aboutText")[0]
        verify(about.text.indexOf(network.user.deviceId + " (" + network.user.userId + ")") !== -1)
        profile.aboutDialog.close()
        tryCompare(profile.aboutDialog, "visible", false, 20000)

        // The photo sheet opens the picker; its answer is uploaded.
        click(findOne(profile, "profileImage"))
        verify(profile.photoSheetOpen)
        click(findOne(profile, "photoSheet_0"))
        compare(nativeStandIn.pickers, ["image: Profile Image"])
        verify(!profile.photoSheetOpen)

        // Deleting the account asks first.
        service.clearReceived()
        click(findOne(profile, "deleteAccountButton"))
        tryCompare(nativeStandIn.messageBoxes, "length", 2, 20000)
        compare(nativeStandIn.messageBoxes[1], "Really Delete Account?: Warning: This can't be undone!")
        nativeStandIn.messageBoxFinished(true)
        settle(network)
        verify(service.receivedActions().indexOf("delete_user") !== -1)
    }

    Component {
        id: multiplayerStandIn
        QtObject {
            property var rankingStrategy: SimpleRanking {}
        }
    }

    // With a multiplayer game whose ranking the player may choose, the profile offers the
    // matchmaking levels; the chosen one sets the user's ranking at the service.
    function test_matchmakingLevelChooser() {
        var made = shown()
        var network = made[0]
        var view = made[1]
        view.show("profile")
        var profile = view.profileView
        compare(visibleItems(profile, "matchmakingLevelChooser").length, 0)
        var multiplayer = createTemporaryObject(multiplayerStandIn, testCase)
        network.multiplayerItem = multiplayer
        var chooser = findOne(profile, "matchmakingLevelChooser")
        verifyInWindow(chooser)
        var hard = findOne(profile, "matchmakingLevel_hard")
        verifyInWindow(hard)
        compare(findOne(profile, "matchmakingLevel_easy").highlighted, true)
        compare(hard.highlighted, false)
        click(hard)
        compare(multiplayer.rankingStrategy.level, "hard")
        compare(network.user.ranking, 1200)
        verify(hard.highlighted)
        settle(network)
        compare(received(0).action, "update_user")
        compare(received(0).ranking, 1200)
        compare(service.user(network.user.userId).ranking, 1200)
        // A strategy the player may not change hides the chooser.
        multiplayer.rankingStrategy.userChangeable = false
        compare(visibleItems(profile, "matchmakingLevelChooser").length, 0)
    }

    function test_pictures() {
        var made = shown()
        var network = made[0]
        var view = made[1]
        view.show("profile")
        var image = findOne(view.profileView, "profileImage")
        var placeholder = findAll(image, "userImagePlaceholder")[0]

        // Another host, plain http to a remote service, or a picture that fails: the placeholder.
        var origin = network.hostingUrl.replace(/\/api\/.*$/, "")
        var cases = ["https://pictures.example.com/me.png", origin + "/no/such/picture.png"]
        for (var i = 0; i < cases.length; ++i) {
            network.user.profileImageUrl = cases[i]
            compare(image.loadedSource, i === 0 ? "" : cases[i])
            tryVerify(function () { return !image.pictureShown && placeholder.visible }, 20000)
        }
        // The failed transfer is Qt's own report, not one of the views'.
        tryVerify(function () { return qmlWarnings.messages().length > 0 }, 20000)
        qmlWarnings.messages().forEach(function (warning) {
            verify(warning.indexOf("/no/such/picture.png") !== -1, warning)
        })
        qmlWarnings.clear()
        verifyInWindow(image)
    }

    function test_authenticationView() {
        var network = loggedInNetwork()
        var view = createTemporaryObject(authenticationComponent, stage, {gameNetworkItem: network})
        compare(findOne(view, "authenticationTitle").text, "Authentication")
        var emailCell = findOne(view, "authenticationCell_email")
        verify(!findAll(emailCell, "mark")[0].visible)

        click(emailCell)
        tryCompare(view.emailDialog, "isOpen", true)
        findAll(view, "emailUserName")[0].text = "ada@example.org"
        findAll(view, "emailPassword")[0].text = "a password"
        service.clearReceived()
        view.emailDialog.accepted()
        settle(network)
        compare(received(0).action, "authenticate")
        tryCompare(view.emailDialog, "isOpen", false)
        tryCompare(view.emailDialog, "visible", false, 20000)
        verify(view.emailMarked)
        verify(findAll(emailCell, "mark")[0].visible)

        click(findOne(view, "switchButton"))
        tryCompare(view.switchDialog, "isOpen", true)
        compare(findAll(view, "switchWarning")[0].text, "You can use your regiseterd email to recover your account.")
        service.clearReceived()
        view.switchDialog.accepted()
        settle(network)
        compare(received(0).action, "invalidate_token")
        verify(!view.emailMarked)
        verify(!view.facebookMarked)
        tryCompare(view.switchDialog, "visible", false, 20000)
    }
}
}
