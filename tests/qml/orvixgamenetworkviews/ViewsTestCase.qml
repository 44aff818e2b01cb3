import QtQuick 2.12
import QtTest 1.2
import Orvix 2.0
import "../orvixgamenetwork"

// The game network test case with a stand-in for the native utilities that also answers the
// platform's text input, message box and picture pickers as a test tells it, helpers that find
// the views' items, and the check that no QML warning was logged during a test.
GameNetworkTestCase {
    id: testCase

    // The shown item the views are made in (a test case itself is not shown).
    property Item stage: parent

    property alias nativeStandIn: standIn

    QtObject {
        id: standIn
        property var values: ({})
        property var messageBoxes: []
        property var textInputs: []
        property var pickers: []
        signal messageBoxFinished(bool accepted)
        signal textInputFinished(bool accepted, string enteredText)
        signal imagePickerFinished(bool accepted, string path)
        signal cameraPickerFinished(bool accepted, string path)
        function setKeychainValue(identifier, value) { values[identifier] = value }
        function getKeychainValue(identifier) {
            return values[identifier] === undefined ? "" : values[identifier]
        }
        function clearKeychainValue(identifier) { delete values[identifier] }
        function displayMessageBox(title, text) { messageBoxes.push(title + ": " + text) }
        // `shown`: what the desktop dialog starts with (the placeholder when there is no text).
        function displayTextInput(title, description, placeholder, text) {
            textInputs.push({title: title, text: text, shown: text !== "" ? text : placeholder})
        }
        function displayImagePicker(title) { pickers.push("image: " + title) }
        function displayCameraPicker() { pickers.push("camera") }
    }

    function initTestCase() {
        zentoTest.setNativeUtils(standIn)
        qmlWarnings.clear()
    }

    function init() {
        oxgnStorageForViews.clearAll()
        standIn.values = {}
        standIn.messageBoxes = []
        standIn.textInputs = []
        standIn.pickers = []
        service.reset()
        qmlWarnings.clear()
    }

    function cleanup() {
        // Let pending bindings and deferred work run before the warnings are read.
        wait(50)
        compare(qmlWarnings.messages(), [])
    }

    Storage {
        id: oxgnStorageForViews
        databaseName: "oxgn"
    }

    // Every item under `root` whose objectName is `name`, in tree order.
    function findAll(root, name) {
        var found = []
        function visit(item) {
            if (!item)
                return
            if (item.objectName === name)
                found.push(item)
            var children = item.children
            var count = children ? children.length : 0
            var contentSeen = false
            for (var i = 0; i < count; ++i) {
                contentSeen = contentSeen || children[i] === item.contentItem
                visit(children[i])
            }
            if (item.contentItem && item.contentItem !== item && !contentSeen)
                visit(item.contentItem)
        }
        visit(root)
        return found
    }

    function visibleItems(root, name) {
        return findAll(root, name).filter(function (item) { return item.visible && item.width > 0 })
    }

    function findOne(root, name) {
        var items = visibleItems(root, name)
        verify(items.length > 0, "no visible item named " + name)
        return items[0]
    }

    // Lays out the positioners around the item now rather than at the next frame, innermost
    // first, so that its place is final.
    function layOut(item) {
        for (var ancestor = item; ancestor; ancestor = ancestor.parent) {
            if (typeof ancestor.forceLayout === "function")
                ancestor.forceLayout()
        }
    }

    // The item lies inside the window and has a size.
    function verifyInWindow(item) {
        layOut(item)
        var topLeft = item.mapToItem(stage, 0, 0)
        verify(item.width > 0 && item.height > 0, item.objectName + " has no size")
        verify(topLeft.x >= 0 && topLeft.y >= 0, item.objectName + " starts outside the window")
        verify(topLeft.x + item.width <= stage.width + 0.5, item.objectName + " ends right of the window")
        verify(topLeft.y + item.height <= stage.height + 0.5, item.objectName + " ends below the window")
    }

    function click(item) {
        verifyInWindow(item)
        mouseClick(item)
    }

    // A network shown in a game network view, logged in with its work after the login done.
    // Returns [network, view].
    function viewedNetwork(properties, viewComponent) {
        var network = makeNetwork(properties)
        var view = createTemporaryObject(viewComponent, stage, {gameNetworkItem: network})
        verify(view)
        network.gameNetworkView = view
        network.authenticateLocalPlayer()
        tryCompare(network, "authenticated", true, 5000)
        settle(network)
        service.clearReceived()
        return [network, view]
    }

    // Gives the service one score per value, each of another player (an e-mail account
    // each); the network stays logged in as the last one. Returns the players' ids.
    function addScores(network, values) {
        var ids = []
        for (var i = 0; i < values.length; ++i) {
            var previous = network.user.userId
            network.registerEmailUser("player" + i + "@example.org", "password " + i)
            tryVerify(function () { return network.user.userId !== previous }, 5000)
            settle(network)
            ids.push(network.user.userId)
            network.reportScore(values[i])
            settle(network)
        }
        service.clearReceived()
        return ids
    }
}
