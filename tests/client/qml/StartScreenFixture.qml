import QtQuick 2.12
import QtTest 1.12
import Qt.labs.settings 1.0 as Labs

// Creates the client's start screen on fake controller, discovery, tracker and engine
// objects, with the stored values a test gives it and short timers.
TestCase {
    id: fixture
    when: windowShown

    property var controller: null
    property var discovery: null
    property var tracker: null
    property var liveEngine: null
    property var screen: null

    Labs.Settings { id: testStorage }

    Component { id: controllerComponent; FakeController {} }
    Component { id: discoveryComponent; FakeDiscovery {} }
    Component { id: trackerComponent; FakeTracker {} }
    Component { id: engineComponent; FakeLiveEngine {} }

    function store(values) {
        var keys = ["projectHistory", "lastServerIp", "matchId", "customServerIp"]
        for (var i = 0; i < keys.length; ++i)
            testStorage.setValue(keys[i], values[keys[i]] !== undefined ? values[keys[i]] : "")
    }

    function storeValue(key, value) {
        testStorage.setValue(key, value)
    }

    function stored(key) {
        return String(testStorage.value(key, ""))
    }

    function timer(name) {
        var found = findChild(screen, name)
        verify(found, "timer " + name)
        return found
    }

    // Starts the start screen; values are the stored settings, options the controller's. By
    // default the client is the dev app without its catalogue, which on a desktop shows the
    // project page.
    function createScreen(values, options) {
        store(values || {})
        var controllerOptions = { "isDevApp": true }
        for (var key in options)
            controllerOptions[key] = options[key]
        controller = createTemporaryObject(controllerComponent, fixture, controllerOptions)
        discovery = createTemporaryObject(discoveryComponent, fixture)
        tracker = createTemporaryObject(trackerComponent, fixture)
        liveEngine = createTemporaryObject(engineComponent, fixture)
        zentoTest.replaceContextProperty("zentoLiveClient", controller)
        zentoTest.replaceContextProperty("broadcast", discovery)
        zentoTest.replaceContextProperty("oxTracking", tracker)
        zentoTest.replaceContextProperty("zentoLiveEngine", liveEngine)
        var component = Qt.createComponent("qrc:/qml/Main.qml")
        compare(component.status, Component.Ready, component.errorString())
        screen = createTemporaryObject(component, null)
        verify(screen)
        timer("storedServerSearchTimer").interval = 60
        timer("serverSearchTimer").interval = 200
        timer("delayLoadProject").interval = 20
        timer("connectWebserverOnStartup").interval = 20
        return screen
    }

    function cleanup() {
        // The screen goes before the stand-ins it reads.
        if (screen)
            screen.destroy()
        screen = null
        wait(0)
    }
}
