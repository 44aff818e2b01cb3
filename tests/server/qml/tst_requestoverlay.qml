import QtQuick 2.12
import QtTest 1.12
import "qrc:/qml/components"

// The connection request overlay against a fake client manager: its two forms, the answers,
// and the usage events.
TestCase {
    id: testCase
    name: "ConnectionRequestOverlay"
    width: 800
    height: 500
    when: windowShown

    property var journal: []

    FakeManager { id: fakeManager }
    FakeTracker { id: fakeTracker }

    Component {
        id: overlayComponent
        ConnectionRequestOverlay {
            anchors.fill: parent
            manager: fakeManager
            tracking: fakeTracker
        }
    }

    function init() {
        fakeManager.reset()
        journal = []
        fakeManager.journal = journal
        fakeTracker.journal = journal
    }

    function test_request_data() {
        return [
            { "tag": "accept", "button": "acceptButton",
              "event": "LS: Accept Connection Request", "call": "acceptPendingRequest" },
            { "tag": "deny", "button": "denyButton", "event": "LS: Deny Connection Request",
              "call": "declinePendingRequest" }
        ]
    }

    function test_request(data) {
        var overlay = createTemporaryObject(overlayComponent, testCase.parent)
        verify(!overlay.visible)
        compare(journal.length, 0)
        fakeManager.pendingRequest = { "kind": "discovery", "ip": "10.0.0.5", "name": "iOS iPad",
                                   "udid": "u1" }
        verify(overlay.visible)
        compare(findChild(overlay, "requestName").text, "iOS iPad")
        verify(!findChild(overlay, "outdatedText").visible)
        verify(!findChild(overlay, "okButton").visible)
        compare(journal.length, 1)
        compare(journal[0].event, "LS: New Connection Request")
        compare(JSON.stringify(journal[0].properties),
                JSON.stringify({ "deviceModel": "iOS iPad", "outdated": "false" }))

        // The same request again (a device repeats its request) is not a new one.
        fakeManager.pendingRequest = { "kind": "discovery", "ip": "10.0.0.5", "name": "iOS iPad",
                                   "udid": "u1" }
        compare(journal.length, 1)

        mouseClick(findChild(overlay, data.button))
        compare(journal.length, 3)
        compare(journal[1].event, data.event)
        compare(JSON.stringify(journal[1].properties), JSON.stringify({ "deviceModel": "iOS iPad" }))
        compare(journal[2], data.call)
        verify(!overlay.visible)
    }

    function test_outdated() {
        var overlay = createTemporaryObject(overlayComponent, testCase.parent)
        fakeManager.pendingRequest = { "kind": "outdated", "name": "Android Tab" }
        verify(overlay.visible)
        verify(findChild(overlay, "outdatedText").visible)
        verify(!findChild(overlay, "acceptButton").visible)
        verify(!findChild(overlay, "denyButton").visible)
        compare(JSON.stringify(journal[0].properties),
                JSON.stringify({ "deviceModel": "Android Tab", "outdated": "true" }))
        mouseClick(findChild(overlay, "okButton"))
        verify(!overlay.visible)
        compare(journal[journal.length - 1], "declinePendingRequest")
    }

    // A device's name is text: its markup is not interpreted.
    function test_nameIsText() {
        var overlay = createTemporaryObject(overlayComponent, testCase.parent)
        fakeManager.pendingRequest = { "kind": "discovery", "ip": "10.0.0.5", "udid": "u1",
                                   "name": "<img src=\"http://127.0.0.1:1/x.png\">Pad" }
        var name = findChild(overlay, "requestName")
        compare(name.textFormat, Text.PlainText)
        compare(name.text, "<img src=\"http://127.0.0.1:1/x.png\">Pad")
    }
}
