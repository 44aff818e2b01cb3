import QtQuick 2.12
import QtTest 1.2
import Orvix 2.0
import ZentoTest.GameNetwork 1.0

// A test case with the service double on 127.0.0.1, stand-in native utilities (message boxes
// and text inputs answered by the test, keychain values in memory), and helpers for game
// networks on a fresh local database, geometry checks and the warnings log.
TestCase {
    id: testCase

    property alias service: serviceDouble
    property alias textInputs: standInNativeUtils.textInputs
    // The answer the next text input gets: [accepted, text].
    property var textInputAnswer: [true, ""]

    width: 400
    height: 640
    // The screens are made inside the test case: it shows them.
    visible: true
    when: windowShown

    GameNetworkServiceDouble {
        id: serviceDouble
    }

    QtObject {
        id: standInNativeUtils
        property var values: ({})
        property var textInputs: []
        signal textInputFinished(bool accepted, string enteredText)
        signal messageBoxFinished(bool accepted)
        function setKeychainValue(identifier, value) { values[identifier] = value }
        function getKeychainValue(identifier) {
            return values[identifier] === undefined ? "" : values[identifier]
        }
        function clearKeychainValue(identifier) { delete values[identifier] }
        function displayMessageBox(title, text) { messageBoxFinished(true) }
        function displayTextInput(title, description, placeholder, text) {
            textInputs.push(title + ": " + description)
            var answer = testCase.textInputAnswer
            Qt.callLater(function () { textInputFinished(answer[0], answer[1]) })
        }
    }

    Storage {
        id: oxgnStorage
        databaseName: "oxgn"
    }

    Component {
        id: networkComponent
        OrvixGameNetwork {}
    }

    function initTestCase() {
        zentoTest.setNativeUtils(standInNativeUtils)
    }

    function cleanupTestCase() {
        zentoTest.setNativeUtils(null)
    }

    function init() {
        oxgnStorage.clearAll()
        standInNativeUtils.values = {}
        standInNativeUtils.textInputs = []
        serviceDouble.reset()
        qmlWarnings.clear()
    }

    // Answers that arrive after a test's screens are gone must not log either.
    function cleanup() {
        wait(50)
        compare(qmlWarnings.messages(), [])
    }

    function makeNetwork(properties) {
        var all = {gameId: serviceDouble.gameId, secret: serviceDouble.secret,
            hostingUrl: serviceDouble.hostingUrl, errorReportingLevel: 0, autoLogin: false}
        for (var key in properties)
            all[key] = properties[key]
        var network = createTemporaryObject(networkComponent, testCase, all)
        verify(network)
        return network
    }

    function settle(network) {
        tryCompare(network, "waitingForResponse", false, 5000)
    }

    // A network logged in as the user of the device. Each network starts from an empty local
    // database, so several users can live in one test.
    function loggedInNetwork(deviceId) {
        oxgnStorage.clearAll()
        standInNativeUtils.values = {}
        var network = makeNetwork()
        network.user.deviceId = deviceId
        network.authenticateLocalPlayer()
        tryCompare(network, "authenticated", true, 5000)
        settle(network)
        return network
    }

    // The first item below `root` (itself included) with the object name, depth first.
    function findNamed(root, name) {
        if (!root)
            return null
        if (root.objectName === name)
            return root
        var children = root.children || []
        for (var i = 0; i < children.length; ++i) {
            var found = findNamed(children[i], name)
            if (found)
                return found
        }
        if (root.contentItem && root.contentItem !== root) {
            var inContent = findNamed(root.contentItem, name)
            if (inContent)
                return inContent
        }
        return null
    }

    // Every visible item with the object name prefix below `root`.
    function findAllNamed(root, prefix, into) {
        into = into || []
        if (!root)
            return into
        if (root.visible && root.objectName && root.objectName.indexOf(prefix) === 0)
            into.push(root)
        var children = root.children || []
        for (var i = 0; i < children.length; ++i)
            findAllNamed(children[i], prefix, into)
        return into
    }

    // The item is shown, has a size and lies inside the window.
    function verifyInWindow(item, what) {
        verify(item, what)
        verify(item.visible, what + " visible")
        verify(item.width > 0 && item.height > 0, what + " has a size")
        var topLeft = item.mapToItem(null, 0, 0)
        var bottomRight = item.mapToItem(null, item.width, item.height)
        verify(topLeft.x >= -0.5 && topLeft.y >= -0.5, what + " starts inside the window")
        verify(bottomRight.x <= testCase.width + 0.5 && bottomRight.y <= testCase.height + 0.5,
               what + " ends inside the window: " + bottomRight.x + "," + bottomRight.y)
    }

    // Clicks the item's centre once the window has laid it out.
    function clickItem(item) {
        for (var ancestor = item; ancestor; ancestor = ancestor.parent)
            waitForItemPolished(ancestor, 2000)
        verifyInWindow(item, item.objectName || "item")
        mouseClick(item, item.width / 2, item.height / 2)
    }
}
