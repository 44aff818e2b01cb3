import QtQuick 2.12
import QtTest 1.12

// Every service plugin item as a project declares it, under both module imports: on this
// platform (the desktop layer) and on a platform layer whose checks pass.
TestCase {
    id: testCase
    name: "PluginItems"
    when: windowShown

    readonly property var imports: ["OrvixPlugins 1.0", "Zento 3.0"]
    // type, identifier, properties, then for a platform with the service: the warnings of the
    // start-up and the platform operations it calls, in this order.
    readonly property var items: [
        { type: "AdMobBanner", id: "admob", calls: ["platform_init"] },
        { type: "AdMobInterstitial", id: "admob", calls: ["platform_init"] },
        { type: "AdMobRewardedVideo", id: "admob", calls: ["platform_init"] },
        { type: "AnylineScanView", id: "anyline",
          calls: ["platform_init", "platform_updateViewPosition", "platform_setRunning"] },
        { type: "AppleSignInItem", id: "applesignin", calls: ["platform_init"] },
        { type: "Branch", id: "branch", calls: [],
          warnings: ["You did not specify a Branch API Key. Branch Plugin can not be initialized."] },
        { type: "Branch", id: "branch", props: "apiKey: ' key '", calls: ["platform_init"] },
        { type: "Branch", id: "branch", props: "apiKey: 'key'; autoInit: false", calls: [] },
        { type: "Chartboost", id: "chartboost", calls: ["platform_init"] },
        { type: "Crashlytics", id: "crashlytics", calls: ["platform_init"] },
        { type: "Facebook", id: "facebook", calls: ["platform_init", "platform_setConfigFlags"] },
        { type: "FirebaseAuth", id: "firebase", calls: ["platform_init"], ready: true },
        { type: "FirebaseDatabase", id: "firebase", props: "realtimeValueKeys: ['a', 'b']",
          calls: ["addValueChangedListener", "addValueChangedListener", "platform_init",
                  "addValueChangedListener", "addValueChangedListener"], ready: true },
        { type: "FirebaseStorage", id: "firebase", calls: ["platform_init"], ready: true },
        { type: "FirebaseConfig", id: "firebase", calls: ["platform_init"] },
        { type: "Flurry", id: "flurry", calls: [],
          warnings: ["You did not specify a Flurry Api Key. Flurry Plugin can not be initialised."] },
        { type: "Flurry", id: "flurry", props: "apiKey: 'key'; userAge: 30; sessionAutostart: false",
          calls: ["platform_init", "platform_setEventLoggingEnabled", "platform_setUserAge"] },
        { type: "Flurry", id: "flurry", props: "apiKey: 'key'; appVersion: '1'; userId: 'u'; userGender: Flurry.UserGenderMale",
          calls: ["platform_init", "platform_setAppVersion", "platform_setEventLoggingEnabled",
                  "platform_setUserId", "platform_setUserGender", "startSession"] },
        { type: "GameCenter", id: "gamecenter", calls: ["platform_init"] },
        { type: "GoogleCloudMessaging", id: "gcm",
          calls: ["platform_init", "platform_setBackgroundFetchEnabled",
                  "platform_setBackgroundFetchUrl", "platform_setBackgroundFetchStackSize",
                  "platform_setProcessForegroundNotifications", "updateChannels",
                  "processBackgroundFetches"] },
        { type: "HockeyApp", id: "hockeyapp", calls: ["platform_init"] },
        { type: "NotificationManager", id: "notification", calls: ["platform_init"] },
        { type: "OneSignal", id: "onesignal", calls: ["platform_init", "updateLocationShared"],
          warnings: ["Warning: You must set appId property to use OneSignal plugin."] },
        { type: "OneSignal", id: "onesignal", props: "appId: 'app'",
          calls: ["platform_init", "updateLocationShared"] },
        { type: "Parse", id: "parse", props: "applicationId: 'app'",
          calls: ["platform_init", "updateChannels", "processBackgroundFetches"],
          warnings: ["Warning: You must set applicationId & clientKey properties to use Parse plugin."] },
        { type: "Store", id: "soomla",
          calls: ["platform_init", "platform_componentComplete",
                  "updateLifetimeGoodPurchasedStates", "updateGoodAmounts",
                  "updateCurrencyAmounts"] },
        { type: "TagManager", id: "tagmanager", props: "containerId: 'GTM-1'",
          calls: ["platform_setContainerId", "platform_init", "platform_setContainerId"] },
        { type: "WikitudeArView", id: "wikitude",
          calls: ["platform_init", "platform_updateViewPosition", "platform_setArWorldSource",
                  "platform_setOverrideLocation", "platform_setLocation", "platform_setRunning"] },
        { type: "GigyaView", id: "gigya", calls: ["platform_init", "platform_updateViewPosition"] }
    ]

    function cleanup() {
        pluginTest.setTestLayer(false)
    }

    function test_item_data() {
        var rows = []
        for (var i = 0; i < imports.length; ++i) {
            for (var t = 0; t < items.length; ++t) {
                for (var layer = 0; layer < 2; ++layer) {
                    var row = items[t]
                    rows.push({ tag: imports[i] + " " + row.type + (row.props ? " {" + row.props + "}" : "")
                                     + (layer ? " with the service" : " on this platform"),
                                uri: imports[i], row: row, serviceLayer: layer === 1 })
                }
            }
        }
        return rows
    }

    // Whether the expected names come in this order among the calls (others may come between).
    function inOrder(expected, calls) {
        var next = 0
        for (var i = 0; i < calls.length && next < expected.length; ++i) {
            if (calls[i] === expected[next])
                ++next
        }
        return next === expected.length
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }

    function test_item(data) {
        pluginTest.setTestLayer(data.serviceLayer)
        pluginTest.clearWarnings()
        var item = Qt.createQmlObject("import QtQuick 2.12\nimport " + data.uri + "\n"
                                      + data.row.type + " { " + (data.row.props || "") + " }",
                                      testCase, data.tag)
        verify(item)
        var loaded = spyComponent.createObject(testCase, { target: item, signalName: "pluginLoaded" })
        var ready = spyComponent.createObject(testCase, data.row.ready !== undefined
                                              ? { target: item, signalName: "firebaseReady" } : {})
        loaded.wait()
        wait(0)
        compare(loaded.count, 1)
        compare(item.platformSupported, data.serviceLayer)
        compare(item.platformLoaded, data.serviceLayer)
        compare(item.nativePlatformSupported(), data.serviceLayer)
        compare(item.nativeFrameworksAvailable(), data.serviceLayer)
        if (data.serviceLayer) {
            compare(pluginTest.warnings(), data.row.warnings || [])
            var calls = pluginTest.calls(item)
            verify(inOrder(data.row.calls, calls), calls.join(", "))
            if (data.row.calls.indexOf("platform_init") < 0)
                verify(calls.indexOf("platform_init") < 0, calls.join(", "))
            compare(ready.count, data.row.ready ? 1 : 0)
        } else {
            compare(pluginTest.warnings(), ["Warning: Plugin \"Orvix.plugins." + data.row.id
                                            + "\" disabled: Plugin not supported on this platform"])
            compare(ready.count, 0)
        }
        loaded.destroy()
        ready.destroy()
        item.destroy()
    }

    // The types that are no plugin items are created as they are; the upload task only by
    // its storage item.
    function test_otherTypes_data() {
        var types = ["AdMobNativeHelper", "Notification", "Currency", "CurrencyPack",
                     "StorePurchase", "VirtualPurchase", "LifetimeGood", "SingleUseGood",
                     "SingleUsePackGood"]
        var rows = []
        for (var i = 0; i < imports.length; ++i) {
            for (var t = 0; t < types.length; ++t)
                rows.push({ tag: imports[i] + " " + types[t], uri: imports[i], type: types[t] })
        }
        return rows
    }

    function test_otherTypes(data) {
        var object = Qt.createQmlObject("import " + data.uri + "\n" + data.type + " {}", testCase,
                                        data.tag)
        verify(object)
        object.destroy()
    }

    function test_uploadTaskNotCreatable_data() {
        return imports.map(function (uri) { return { tag: uri, uri: uri } })
    }

    function test_uploadTaskNotCreatable(data) {
        var message = ""
        try {
            Qt.createQmlObject("import " + data.uri + "\nFirebaseStorageUploadTask {}", testCase)
        } catch (error) {
            message = error.qmlErrors[0].message
        }
        compare(message, "FirebaseStorageUploadTask can only be returned by FirebaseStoreage.uploadFile()")
    }

    // "Profile" is the social profile in the plugin module; the umbrella module's name is
    // taken by the physics profile registered after it, a property group of the world.
    function test_profile() {
        var social = Qt.createQmlObject("import OrvixPlugins 1.0\nProfile {}", testCase)
        compare(social.timezone, -1)
        compare(social.firstName, "")
        compare(social.verified, false)
        compare(social.pictureUrl, "")
        social.destroy()
        var message = ""
        try {
            Qt.createQmlObject("import Zento 3.0\nProfile {}", testCase)
        } catch (error) {
            message = error.qmlErrors[0].message
        }
        verify(message.indexOf("World") >= 0, message)
    }
}
