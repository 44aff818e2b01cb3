import QtQuick 2.12
import QtTest 1.12
import "qrc:/qml/components"
import "qrc:/qml/components/ClientIcons.js" as ClientIcons

// The tab bar, its model patched from the manager's list, and the device icons.
TestCase {
    id: testCase
    name: "TabNavigation"
    width: 800
    height: 200
    when: windowShown

    property var journal: []

    FakeManager { id: fakeManager }
    FakeTracker { id: fakeTracker }
    ClientListModel { id: clientList }

    Component {
        id: navigationComponent
        TabNavigation {
            width: testCase.width
            manager: fakeManager
            tracking: fakeTracker
            model: clientList
            connectMobileUrl: "https://example.test/connect"
        }
    }

    SignalSpy {
        id: openedUrls
        signalName: "openUrl"
    }

    readonly property var builtIn: [
        { "udid": "OrvixLiveClientDesktop", "name": "Desktop Client",
          "displayName": "Desktop Client", "icon": "desktop", "running": true },
        { "udid": "ZentoLiveClientWeb", "name": "Web Client", "displayName": "Web Client",
          "icon": "globe" }
    ]

    function init() {
        fakeManager.reset()
        journal = []
        fakeManager.journal = journal
        fakeTracker.journal = journal
        clientList.clear()
    }

    function test_icons_data() {
        return [
            { "tag": "Android", "name": "Android Pixel 7", "icon": "android",
              "displayName": "Pixel 7" },
            { "tag": "iOS", "name": "iOS iPad", "icon": "apple", "displayName": "iPad" },
            { "tag": "Embedded", "name": "Embedded Board", "icon": "trello",
              "displayName": "Embedded Board" },
            { "tag": "QNX", "name": "QNX car", "icon": "trello", "displayName": "QNX car" },
            { "tag": "other", "name": "Pad", "icon": "mobilephone", "displayName": "Pad" },
            { "tag": "Android first", "name": "Android iOS ", "icon": "android",
              "displayName": "iOS " }
        ]
    }

    function test_icons(data) {
        var result = ClientIcons.forName(data.name, "mobilephone")
        compare(result.icon, data.icon)
        compare(result.displayName, data.displayName)
    }

    function test_tabs() {
        clientList.sync(builtIn.concat([{ "udid": "u1", "name": "Android Pixel",
                                          "displayName": "Pixel", "icon": "android" }]))
        var navigation = createTemporaryObject(navigationComponent, testCase.parent)
        openedUrls.target = navigation
        openedUrls.clear()
        var desktop = findChild(navigation, "tab_OrvixLiveClientDesktop")
        var device = findChild(navigation, "tab_u1")
        verify(desktop.selected)
        verify(!device.selected)
        compare(String(findChild(desktop, "runningDot").color), "#92bd6c")
        compare(String(findChild(device, "runningDot").color), "#666666")

        mouseClick(device)
        compare(journal[0].event, "LS: Click Client Tab")
        compare(JSON.stringify(journal[0].properties),
                JSON.stringify({ "deviceModel": "Android Pixel" }))
        compare(journal[1], "changeActiveClient 2")
        verify(device.selected)
        verify(!desktop.selected)

        // A device's name is shown as text.
        compare(findChild(device, "tabTitle").textFormat, Text.PlainText)

        var connect = findChild(navigation, "connectMobileTab")
        verify(!findChild(connect, "runningDot").visible)
        mouseClick(connect)
        compare(journal[2].event, "LS: Click Connect Mobile")
        compare(openedUrls.count, 1)
        compare(openedUrls.signalArguments[0][0], "https://example.test/connect")
    }

    // Patching keeps the rows of entries that stay.
    function test_sync() {
        var device = { "udid": "u1", "name": "Pad", "displayName": "Pad", "icon": "mobilephone" }
        clientList.sync(builtIn.concat([device]))
        compare(clientList.count, 3)
        var removed = 0
        var inserted = 0
        clientList.rowsRemoved.connect(function () { ++removed })
        clientList.rowsInserted.connect(function () { ++inserted })

        // A change of one entry changes that row only.
        var running = { "udid": "u1", "name": "Pad", "displayName": "Pad", "icon": "mobilephone",
                        "running": true }
        clientList.sync(builtIn.concat([running]))
        compare(removed, 0)
        compare(inserted, 0)
        verify(clientList.get(2).running)

        // Removing and appending.
        var other = { "udid": "u2", "name": "Tab", "displayName": "Tab", "icon": "mobilephone" }
        clientList.sync(builtIn.concat([other]))
        compare(clientList.count, 3)
        compare(clientList.get(2).udid, "u2")
        clientList.sync(builtIn)
        compare(clientList.count, 2)
        compare(clientList.get(0).udid, "OrvixLiveClientDesktop")
        compare(clientList.get(1).udid, "ZentoLiveClientWeb")
    }
}
