import QtQuick 2.12
import QtTest 1.2
import Orvix 2.0
import ZentoTest.GameNetwork 1.0

// A test case with the service double on 127.0.0.1, a stand-in for the native utilities that
// records message boxes and keeps keychain values in memory, and helpers that make game
// networks on a fresh local database.
TestCase {
    id: testCase

    property alias service: serviceDouble
    property alias keychain: standInNativeUtils.values
    property alias messageBoxes: standInNativeUtils.messageBoxes

    when: windowShown

    GameNetworkServiceDouble {
        id: serviceDouble
    }

    QtObject {
        id: standInNativeUtils
        property var values: ({})
        property var messageBoxes: []
        function setKeychainValue(identifier, value) { values[identifier] = value }
        function getKeychainValue(identifier) {
            return values[identifier] === undefined ? "" : values[identifier]
        }
        function clearKeychainValue(identifier) { delete values[identifier] }
        function displayMessageBox(title, text) { messageBoxes.push(title + ": " + text) }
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
        standInNativeUtils.messageBoxes = []
        serviceDouble.reset()
        compare(serviceDouble.pendingFaults(), 0)
    }

    function storedValue(key) {
        return oxgnStorage.getValue(key)
    }

    // A game network of this test on the double, without automatic login unless asked for.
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

    // A network that has logged in and finished the work after the login.
    function loggedInNetwork(properties) {
        var network = makeNetwork(properties)
        network.authenticateLocalPlayer()
        tryCompare(network, "authenticated", true, 5000)
        settle(network)
        serviceDouble.clearReceived()
        return network
    }

    function actions() {
        return serviceDouble.receivedActions()
    }

    function received(index) {
        return serviceDouble.receivedRequests()[index]
    }
}
