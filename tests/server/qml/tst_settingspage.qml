import QtQuick 2.12
import QtTest 1.12
import "qrc:/qml/components"

// The settings page: the adapter offered to clients, save and cancel with their usage events,
// and the advanced options switch.
TestCase {
    id: testCase
    name: "SettingsPage"
    width: 800
    height: 500
    when: windowShown

    property var journal: []

    FakeTracker { id: fakeTracker }

    QtObject {
        id: fakeNetworkInfo
        property var entries: []
        property string address: ""
        property var stored: []
        function ipList() { return entries }
        function ip() { return address }
        function storeAdapter(ip) { stored.push(ip) }
    }

    Component {
        id: pageComponent
        SettingsPage {
            anchors.fill: parent
            networkInfo: fakeNetworkInfo
            tracking: fakeTracker
            port: 4242
            versionName: "1.0"
            versionCode: "4114"
            sdkVersion: "3.1.0"
            sdkVersionReference: "abc123"
        }
    }

    function init() {
        journal = []
        fakeTracker.journal = journal
        fakeNetworkInfo.stored = []
        fakeNetworkInfo.entries = ["10.0.0.12 @ wlan0", "10.0.0.1 @ eth0", "fd00::1 @ eth0"]
        fakeNetworkInfo.address = "10.0.0.1"
    }

    function test_adapterChoice_data() {
        return [
            { "tag": "the same address, not one that begins with it", "address": "10.0.0.1",
              "index": 1 },
            { "tag": "first entry", "address": "10.0.0.12", "index": 0 },
            { "tag": "IPv6", "address": "fd00::1", "index": 2 },
            { "tag": "unknown address", "address": "192.168.1.9", "index": 0 },
            { "tag": "a prefix of an entry", "address": "10.0.0", "index": 0 }
        ]
    }

    function test_adapterChoice(data) {
        fakeNetworkInfo.address = data.address
        var page = createTemporaryObject(pageComponent, testCase.parent)
        page.open()
        verify(page.visible)
        compare(page.adapterBox.currentIndex, data.index)
    }

    function test_saveStoresTheAdapter() {
        var page = createTemporaryObject(pageComponent, testCase.parent)
        page.open()
        page.adapterBox.currentIndex = 2
        mouseClick(findChild(page, "saveButton"))
        verify(!page.visible)
        compare(fakeNetworkInfo.stored, ["fd00::1"])
        compare(journal.length, 1)
        compare(journal[0].event, "LS: Save Settings")
    }

    function test_cancelStoresNothing() {
        var page = createTemporaryObject(pageComponent, testCase.parent)
        page.open()
        page.adapterBox.currentIndex = 0
        mouseClick(findChild(page, "cancelButton"))
        verify(!page.visible)
        compare(fakeNetworkInfo.stored, [])
        compare(journal.length, 1)
        compare(journal[0].event, "LS: Cancel Settings")
    }

    function test_texts() {
        var page = createTemporaryObject(pageComponent, testCase.parent)
        page.open()
        compare(findChild(page, "portText").text,
                "Live Server is currently using the WebSocket port 4242")
        compare(findChild(page, "versionText").text, "Version 1.0 (4114)\nZento 3.1.0 (abc123)")
    }

    function test_advancedOptions() {
        var page = createTemporaryObject(pageComponent, testCase.parent)
        page.open()
        verify(!page.advancedMode)
        mouseClick(findChild(page, "advancedCheckBox"))
        verify(page.advancedMode)
        mouseClick(findChild(page, "advancedCheckBox"))
        verify(!page.advancedMode)
        // At once, without saving.
        verify(page.visible)
    }
}
