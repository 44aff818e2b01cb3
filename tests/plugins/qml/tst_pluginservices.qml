import QtQuick 2.12
import QtTest 1.12
import OrvixPlugins 1.0

// What the service items do on this platform, as a project uses them.
TestCase {
    id: testCase
    name: "PluginServices"
    when: windowShown

    Component {
        id: spyComponent
        SignalSpy {}
    }

    function spy(target, signalName) {
        return spyComponent.createObject(testCase, { target: target, signalName: signalName })
    }

    function create(source) {
        return Qt.createQmlObject("import QtQuick 2.12\nimport OrvixPlugins 1.0\n" + source, testCase)
    }

    // Creates the item and waits for its readiness step.
    function createReady(source) {
        var item = create(source)
        var loaded = spy(item, "pluginLoaded")
        loaded.wait()
        loaded.destroy()
        return item
    }

    function cleanup() {
        pluginTest.setTestLayer(false)
        zentoTest.restoreContextProperty("orvixQmlLifeContextProperty")
        pluginTest.clearWarnings()
    }

    Chartboost {
        id: chartboost
    }

    function test_locations_data() {
        var names = ["Default", "Startup", "Home Screen", "Main Menu", "Game Screen",
                     "Achievements", "Quests", "Pause", "Level Start", "Level Complete",
                     "Turn Complete", "IAP Store", "GItem Store", "Game Over", "Leaderboard",
                     "Settings", "Quit"]
        return names.map(function (name, value) { return { tag: name, name: name, value: value } })
    }

    function test_locations(data) {
        compare(chartboost.getLocation(data.value), data.name)
        compare(chartboost.getLocationFromString(data.name), data.value)
    }

    function test_locationEdges() {
        compare(Chartboost.MainMenuLocation, 3)
        compare(chartboost.getLocation(17), "Default")
        compare(chartboost.getLocation(-1), "Default")
        compare(chartboost.getLocationFromString("main menu"), Chartboost.DefaultLocation)
        compare(chartboost.getLocationFromString("Main Menu"), Chartboost.MainMenuLocation)
        compare(chartboost.getLocationFromString(""), Chartboost.DefaultLocation)
    }

    function test_advertisingOnThisPlatform() {
        compare(chartboost.hasInterstitial(), false)
        compare(chartboost.hasInterstitial(Chartboost.PauseLocation), false)
        compare(chartboost.hasInterstitial("Pause"), false)
        compare(chartboost.hasRewardedVideo("Quit"), false)
        chartboost.shouldPrefetchVideoContent = false
        compare(chartboost.shouldPrefetchVideoContent, true)
        chartboost.shouldDisplayMoreApps = false
        compare(chartboost.shouldDisplayMoreApps, false)
        chartboost.shouldDisplayMoreApps = true

        var interstitial = create("AdMobInterstitial {}")
        var received = spy(interstitial, "interstitialReceived")
        interstitial.loadInterstitial()
        interstitial.showInterstitialIfLoaded()
        wait(0)
        compare(received.count, 0)
        interstitial.destroy()
    }

    function test_banner() {
        var banner = create("AdMobBanner {}")
        compare(banner.banner, AdMobBanner.Smart)
        banner.banner = AdMobBanner.Large
        compare(banner.banner, AdMobBanner.Large)
        banner.destroy()

        // Only a started banner reaches its platform.
        pluginTest.setTestLayer(true)
        banner = createReady("AdMobBanner {}")
        banner.banner = AdMobBanner.Medium
        verify(pluginTest.calls(banner).indexOf("bannerChanged") >= 0)
        banner.destroy()
    }

    function test_facebookAppId() {
        var facebook = create("Facebook { appId: '1234' }")
        compare(facebook.appId, "1234")
        var changed = spy(facebook, "appIdChanged")
        facebook.appId = "5678"
        compare(facebook.appId, "5678")
        compare(changed.count, 0)
        compare(facebook.sessionState, Facebook.NoSession)
        compare(facebook.profile.userId, "")
        facebook.destroy()
    }

    function test_liveRun() {
        zentoTest.replaceContextProperty("orvixQmlLifeContextProperty", true)
        pluginTest.setTestLayer(true)
        pluginTest.clearWarnings()
        var facebook = create("Facebook { appId: '1234' }")
        compare(facebook.appId, "")
        compare(pluginTest.warnings(), ["Warning: Failed to set custom Facebook appId. Facebook with Zento Live Reloading is using a public test app. If you want to use your own facebook app, build & run your app with Qt Creator."])
        pluginTest.clearWarnings()
        var loaded = spy(facebook, "pluginLoaded")
        loaded.wait()
        compare(pluginTest.warnings(), ["Warning: Facebook with Zento Live Reloading is using a public test app. If you want to use your own facebook app, build & run your app with Qt Creator."])
        // The test app is a setting of the installation, none by default.
        compare(facebook.appId, "")

        pluginTest.clearWarnings()
        var database = createReady("FirebaseDatabase {}")
        var auth = createReady("FirebaseAuth {}")
        compare(pluginTest.warnings(), [
                    "Warning: FirebaseDatabase with Zento Live Reloading is using a public test database. Do not store sensitive data. If you want to use your own database, use a FirebaseConfig instance or build & run your app with Qt Creator.",
                    "Warning: FirebaseAuth with Zento Live Reloading is using a public test account. If you want to use your own Firebase account, use a FirebaseConfig instance or build & run your app with Qt Creator."])
        facebook.destroy()
        database.destroy()
        auth.destroy()
    }

    function test_gameCenterFailsAtOnce() {
        var gameCenter = create("GameCenter {}")
        var achievement = spy(gameCenter, "achievementReported")
        var score = spy(gameCenter, "scoreReported")
        var reset = spy(gameCenter, "achievementsReset")
        var authenticated = spy(gameCenter, "authenticatedChanged")
        gameCenter.reportAchievement("first")
        compare(achievement.count, 1)
        compare(achievement.signalArguments[0][0], false)
        gameCenter.reportScore(10)
        compare(score.signalArguments[0][0], false)
        gameCenter.resetAchievements()
        compare(reset.signalArguments[0][0], false)
        gameCenter.authenticateLocalPlayer()
        compare(authenticated.count, 1)
        compare(gameCenter.authenticated, false)
        gameCenter.destroy()
    }

    function test_gigyaUserData() {
        var gigya = create("GigyaView {}")
        var changed = spy(gigya, "userDataChanged")
        gigya.setUserData({ name: "a" })
        gigya.setUserData({ name: "a" })
        compare(changed.count, 2)
        compare(gigya.isLoggedIn, false)
        gigya.destroy()
    }

    function test_firebaseKeys() {
        var database = create("FirebaseDatabase {}")
        pluginTest.clearWarnings()
        database.addRealtimeValueKey("a")
        database.addRealtimeValueKey("a")
        compare(database.realtimeValueKeys, ["a"])
        database.removeRealtimeValueKey("x")
        database.addRealtimeUserValueKey("u")
        database.addRealtimeUserValueKey("u")
        database.removeRealtimeUserValueKey("u")
        database.removeRealtimeUserValueKey("u")
        compare(database.realtimeUserValueKeys, [])
        compare(pluginTest.warnings(), [
                    "Firebase Plugin: Can not add value listener, key  \"a\"  already exists.",
                    "Firebase Plugin: Can not remove value listener, key  \"x\"  does not exist.",
                    "Firebase Plugin: Can not add user-value listener, key  \"u\"  already exists.",
                    "Firebase Plugin: Can not remove user-value listener, key  \"u\"  does not exist."])
        database.destroy()
    }

    function test_firebaseKeyListReplaced() {
        pluginTest.setTestLayer(true)
        var database = create("FirebaseDatabase { realtimeValueKeys: ['a', 'b'] }")
        database.realtimeValueKeys = ["b", "c"]
        compare(database.realtimeValueKeys, ["b", "c"])
        compare(pluginTest.calls(database), ["addValueChangedListener", "addValueChangedListener",
                                             "addValueChangedListener", "removeValueChangedListener"])
        database.destroy()
    }

    function test_upload() {
        var storage = create("FirebaseStorage {}")
        var answers = []
        function callback(progress, finished, success, url) {
            answers.push([progress, finished, success, url])
        }
        pluginTest.clearWarnings()
        compare(storage.uploadFile(Qt.resolvedUrl("missing.txt"), "a", callback), null)
        compare(storage.uploadFile(Qt.resolvedUrl("tst_pluginservices.qml"), "a", "no function"), null)
        compare(pluginTest.warnings(), ["FirebaseStorage.uploadFile(): file at localUrl does not exist.",
                                        "FirebaseStorage.uploadFile(): callback must be a JavaScript function."])
        compare(answers.length, 0)
        var task = storage.uploadFile(Qt.resolvedUrl("tst_pluginservices.qml"), "a", callback)
        verify(task)
        compare(answers, [[0, true, false, ""]])
        task.cancel()
        storage.destroy()
    }

    function test_notifications() {
        var notification = create("Notification {}")
        verify(/^\{[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}\}$/.test(notification.notificationId),
               notification.notificationId)
        // Each notification makes an automatic id of its own.
        var other = create("Notification {}")
        verify(other.notificationId !== notification.notificationId, other.notificationId)
        var automatic = notification.notificationId
        notification.notificationId = "mine"
        compare(notification.notificationId, "mine")
        notification.notificationId = ""
        compare(notification.notificationId, automatic)
        compare(notification.timestamp, -1)
        compare(notification.timeInterval, -1)
        compare(notification.calculatedTimestamp(), -1)
        notification.timeInterval = 60
        var now = Math.floor(Date.now() / 1000)
        verify(Math.abs(notification.calculatedTimestamp() - (now + 60)) <= 1)

        var manager = create("NotificationManager {}")
        var fired = spy(manager, "notificationFired")
        compare(manager.schedule({ number: 3 }), "")
        compare(manager.scheduleNotification(notification), "")
        manager.cancelAllNotifications()
        compare(fired.count, 0)
        var channel = spy(manager, "channelIdChanged")
        manager.channelId = "news"
        manager.channelId = "news"
        compare(channel.count, 1)
        notification.destroy()
        manager.destroy()
    }

    function test_stackSize_data() {
        return [{ tag: "GoogleCloudMessaging", type: "GoogleCloudMessaging",
                  warning: "GoogleCloudMessaging: Can't set stack size below 0, using 0" },
                { tag: "Parse", type: "Parse", warning: "Can't set stack size below 0, using 0" }]
    }

    function test_stackSize(data) {
        var item = create(data.type + " {}")
        compare(item.backgroundFetchStackSize, 1)
        var changed = spy(item, "backgroundFetchStackSizeChanged")
        pluginTest.clearWarnings()
        item.backgroundFetchStackSize = -5
        compare(item.backgroundFetchStackSize, 0)
        compare(pluginTest.warnings(), [data.warning])
        item.backgroundFetchStackSize = 0
        compare(changed.count, 1)
        item.destroy()
    }

    function test_topicsAreChannels() {
        var gcm = create("GoogleCloudMessaging {}")
        var changed = spy(gcm, "channelsChanged")
        gcm.topics = ["news", "sport"]
        compare(gcm.channels, ["news", "sport"])
        compare(changed.count, 1)
        gcm.destroy()
    }

    function test_crashes() {
        var hockey = create("HockeyApp {}")
        var crashlytics = create("Crashlytics {}")
        pluginTest.clearWarnings()
        crashlytics.forceCrash()
        compare(pluginTest.warnings(), [])
        hockey.forceCrash()
        compare(pluginTest.warnings(), ["HockeyApp: forceCrash() does not end the app on this platform, where no crash reporter runs."])
        hockey.destroy()
        crashlytics.destroy()
    }

    function test_branch() {
        pluginTest.setTestLayer(true)
        var branch = createReady("Branch {}")
        var metadata = spy(branch, "requestMetadataChanged")
        branch.requestMetadata = { a: 1 }
        branch.requestMetadata = { a: 1 }
        compare(metadata.count, 1)
        branch.initializeSdk()
        branch.initializeSdk()
        compare(pluginTest.calls(branch).filter(function (c) { return c === "platform_init" }).length, 1)
        branch.destroy()
    }

    function test_tagManagerContainer() {
        pluginTest.setTestLayer(true)
        var tags = create("TagManager {}")
        tags.containerId = "GTM-1"
        tags.containerId = "GTM-1"
        compare(pluginTest.calls(tags), ["platform_setContainerId", "platform_setContainerId"])
        tags.destroy()
    }

    function test_scanViews() {
        var wikitude = create("WikitudeArView {}")
        compare(wikitude.running, true)
        compare(wikitude.overrideLocation, true)
        compare(wikitude.altitude, -32768)
        compare(wikitude.locationAccuracy, 1)
        compare(wikitude.cameraPosition, WikitudeArView.BackCamera)
        compare(wikitude.cameraResolution, WikitudeArView.AutoResolution)
        compare(wikitude.cameraFocusMode, WikitudeArView.AutoFocusContinuous)
        var latitude = spy(wikitude, "latitudeChanged")
        wikitude.latitude = 0
        compare(latitude.count, 0)
        wikitude.latitude = 48.2
        wikitude.latitude = 48.2
        compare(latitude.count, 1)
        compare(latitude.signalArguments[0][0], 48.2)

        var anyline = create("AnylineScanView {}")
        var running = spy(anyline, "runningChanged")
        anyline.running = false
        anyline.running = true
        anyline.running = false
        compare(running.count, 2)
        wikitude.destroy()
        anyline.destroy()
    }

    function test_flurryDefaults() {
        var flurry = create("Flurry {}")
        compare(flurry.logLevel, Flurry.LogLevelCriticalOnly)
        compare(flurry.sessionAutostart, true)
        compare(flurry.eventLoggingEnabled, true)
        compare(flurry.userAge, 0)
        compare(flurry.userGender, Flurry.UserGenderNone)
        flurry.destroy()
    }
}
