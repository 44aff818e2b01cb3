import QtQuick 2.12
import QtTest 1.12

// The start screen's connection flow and project history on fake controller and discovery.
StartScreenFixture {
    name: "StartScreen"

    function discoveryCalls(name) {
        return discovery.calls.filter(function (call) { return call.name === name })
    }

    function test_storedAddressFirstThenBroadcast() {
        createScreen({ "lastServerIp": "10.0.0.5" })
        screen.connectDesktop()
        compare(tracker.names()[0], "LC: Click Connect Local Server")
        compare(discoveryCalls("unicast").length, 1)
        compare(discoveryCalls("unicast")[0].args[0], "10.0.0.5")
        compare(discoveryCalls("broadcast").length, 0)
        verify(screen.isSearchingServer)
        verify(screen.connectDialog.isOpen)

        // No answer from the stored server: it is forgotten and a broadcast follows, before any
        // failure shows (seen as the broadcast goes out: its own time-out may run out quickly).
        var atBroadcast = null
        discovery.callsChanged.connect(function () {
            if (!atBroadcast && discoveryCalls("broadcast").length === 1)
                atBroadcast = { "lastServerIp": stored("lastServerIp"),
                                "failed": screen.isConnectionFailed }
        })
        tryVerify(function () { return discoveryCalls("broadcast").length === 1 }, 20000)
        compare(atBroadcast, { "lastServerIp": "", "failed": false })
        compare(stored("lastServerIp"), "")

        // Nor to the broadcast: the failure shows.
        tryVerify(function () { return screen.isConnectionFailed }, 20000)
        verify(!screen.isSearchingServer)
        verify(screen.connectDialog.failed)
        verify(findChild(screen.connectDialog, "troubleshootButton").visible)
        verify(tracker.names().indexOf("LC: Show Connection Troubleshoot Dialog") >= 0)
    }

    function test_discoveryReplyConnects_data() {
        return [
            { tag: "broadcast", stored: "" },
            { tag: "stored address", stored: "10.0.0.7" }
        ]
    }

    function test_discoveryReplyConnects(data) {
        createScreen({ "lastServerIp": data.stored })
        screen.connectDesktop()
        discovery.answer("ws://10.0.0.7:41000")
        verify(!screen.isSearchingServer)
        verify(screen.isConnecting)
        var connects = controller.callsOf("connectToLocalServer")
        compare(connects.length, 1)
        compare(connects[0].args, ["ws://10.0.0.7:41000", "test", "Live Client"])
        // Both time-outs are off: no fallback broadcast and no failure.
        verify(!timer("storedServerSearchTimer").running)
        verify(!timer("serverSearchTimer").running)
        wait(400)
        compare(discoveryCalls("broadcast").length, data.stored === "" ? 1 : 0)
        verify(!screen.isConnectionFailed)
        verify(!screen.connectDialog.failed)
    }

    // The library finds a tab's stack by its marker name: the Projects tab must report its stack.
    function test_projectsItemReportsItsStack() {
        createScreen({})
        var item = screen.projectsStack.parent
        while (item && !(item.title === "Projects" && item.navigationStack !== undefined))
            item = item.parent
        verify(item, "the Projects navigation item")
        compare(item.navigationStack, screen.projectsStack)
        compare(item.page, screen.mainPage)
    }

    function test_unsolicitedReplyIsIgnored() {
        createScreen({})
        discovery.answer("ws://10.9.9.9:4000")
        compare(controller.callsOf("connectToLocalServer").length, 0)
        verify(!screen.isConnecting)
        // Nor after a search that ended in a failure.
        screen.connectDesktop()
        tryVerify(function () { return screen.isConnectionFailed }, 20000)
        discovery.answer("ws://10.9.9.8:4000")
        compare(controller.callsOf("connectToLocalServer").length, 0)
    }

    function test_typedAddressThatConnects() {
        createScreen({})
        screen.textInputOrigin = "hiddenConnect"
        screen.checkTextInput(true, "127.0.0.1:6790")
        compare(screen.textInputOrigin, "")
        compare(stored("customServerIp"), "127.0.0.1:6790")
        var connects = controller.callsOf("connectToLocalServer")
        compare(connects.length, 1)
        compare(connects[0].args, ["ws://127.0.0.1:6790", "Test", "Live Client"])
        verify(screen.connectDialog.isOpen)
        controller.webReceiverConnected()
        verify(!timer("serverSearchTimer").running)
        wait(400)
        verify(!screen.isConnectionFailed)
        verify(!screen.connectDialog.failed)
        // Shown as the dialog fades in.
        var connecting = findChild(screen.connectDialog, "connectingText")
        tryVerify(function () { return connecting.visible }, 20000)
        verify(tracker.names().indexOf("LC: Show Connection Troubleshoot Dialog") < 0)
    }

    function test_typedAddressWithoutAnswerFails() {
        createScreen({})
        screen.textInputOrigin = "hiddenConnect"
        screen.checkTextInput(true, "127.0.0.1:1")
        tryVerify(function () { return screen.isConnectionFailed }, 20000)
        verify(screen.connectDialog.failed)
    }

    function test_textInputOfOtherOrigin_data() {
        return [
            { tag: "cancelled", origin: "hiddenConnect", accepted: false },
            { tag: "other origin", origin: "", accepted: true }
        ]
    }

    function test_textInputOfOtherOrigin(data) {
        createScreen({ "customServerIp": "kept:1" })
        screen.textInputOrigin = data.origin
        screen.checkTextInput(data.accepted, "1.2.3.4:5")
        compare(controller.callsOf("connectToLocalServer").length, 0)
        compare(stored("customServerIp"), "kept:1")
    }

    function test_failedSearchCanBeRetried() {
        createScreen({})
        screen.connectDesktop()
        tryVerify(function () { return screen.connectDialog.failed }, 20000)
        mouseClick(findChild(screen.connectDialog, "troubleshootButton"))
        verify(tracker.names().indexOf("LC: Click Connection Troubleshoot Dialog") >= 0)
        tryVerify(function () { return screen.projectsStack.depth === 2 }, 20000)
        compare(screen.projectsStack.currentPage.objectName, "cantConnectPage")
        tryVerify(function () { return !screen.connectDialog.visible }, 20000)

        screen.connectDesktop()
        verify(!screen.isConnectionFailed)
        verify(!screen.connectDialog.failed)
        verify(screen.connectDialog.isOpen)
        compare(discoveryCalls("broadcast").length, 2)
        discovery.answer("ws://10.0.0.8:4100")
        compare(controller.callsOf("connectToLocalServer").length, 1)
    }

    function test_closingTheDialogStopsTheSearch() {
        createScreen({})
        screen.connectDesktop()
        screen.connectDialog.close()
        verify(!timer("serverSearchTimer").running)
        wait(400)
        verify(!screen.isConnectionFailed)
    }

    function test_desktopSearch() {
        createScreen({}, { "isDevApp": false })
        verify(screen.localConnectDialog.visible)
        mouseClick(findChild(screen.localConnectDialog, "localConnectButton"))
        compare(discoveryCalls("local").length, 1)
        compare(discoveryCalls("local")[0].args, [String(system.appVersionCode)])
        verify(screen.isSearchingServer)
    }

    // A desktop client that the server let go for another one says why on its start screen,
    // inside its panel; a search hides the note.
    function test_desktopConnectionNote() {
        createScreen({}, { "isDevApp": false, "connectionNote": "Another client took its place." })
        var dialog = screen.localConnectDialog
        var note = findChild(dialog, "connectionNote")
        verify(note)
        compare(note.text, "Another client took its place.")
        waitForRendering(dialog)
        var noteRect = shownRect(note)
        var panel = note.parent.parent
        var panelRect = shownRect(panel)
        verify(noteRect.x >= panelRect.x && noteRect.x + noteRect.width <= panelRect.x + panelRect.width)
        verify(noteRect.y >= panelRect.y && noteRect.y + noteRect.height <= panelRect.y + panelRect.height)
        mouseClick(findChild(dialog, "localConnectButton"))
        verify(screen.isSearchingServer)
        var during = findChild(dialog, "connectionNote")
        verify(!during || !during.visible)
    }

    function historyRows() {
        var page = screen.mainPage
        return page.history
    }

    function test_projectHistory() {
        var history = { "Beta": { "projectName": "Beta", "projectMainFile": "qml/Main.qml" },
                        "Alpha": { "projectName": "Alpha", "projectMainFile": "qml/App.qml" } }
        createScreen({ "projectHistory": JSON.stringify(history) })
        compare(controller.clientName, "Live Client")
        var page = screen.mainPage
        tryVerify(function () { return page.history.length === 2 }, 20000)
        compare(page.history[0].projectName, "Beta")
        compare(page.history[1].projectName, "Alpha")
        verify(!findChild(page, "emptyHistoryRow").visible)
        verify(findChild(page, "historyRow_Alpha"))

        // Reopen: the cover shows, the controller loads shortly after.
        page.openProject(page.history[1])
        verify(screen.runningOverlay.opacity === 1)
        tryVerify(function () { return controller.callsOf("loadProject").length === 1 }, 20000)
        compare(controller.callsOf("loadProject")[0].args, ["Alpha", "qml/App.qml", "", false])
        var names = tracker.names()
        verify(names.indexOf("LC: Load Cached Project") >= 0)
        compare(JSON.parse(tracker.events[names.indexOf("LC: Load Project")].properties),
                { "type": "cache", "projectName": "Alpha" })

        // Remove one row.
        page.removeProject(page.history[0])
        compare(controller.callsOf("clearProject")[0].args, ["Beta"])
        compare(page.history.length, 1)
        verify(!findChild(page, "historyRow_Beta"))
    }

    function test_emptyHistory() {
        // The dev app on a desktop shows the project page while it has no catalogue.
        createScreen({})
        verify(!screen.localConnectDialog.visible)
        var page = screen.mainPage
        compare(page.history.length, 0)
        verify(findChild(page, "emptyHistoryRow").visible)
    }

    // Where an item lies in its window, checked to be inside the window and not empty.
    function shownRect(item) {
        var origin = item.mapToItem(null, 0, 0)
        var rect = Qt.rect(origin.x, origin.y, item.width, item.height)
        verify(item.visible, item.objectName + " visible")
        verify(rect.width > 0 && rect.height > 0, item.objectName + " has a size")
        verify(rect.x >= 0 && rect.y >= 0 && rect.x + rect.width <= screen.width
               && rect.y + rect.height <= screen.height, item.objectName + " inside the window")
        return rect
    }

    // The cache rows as the window shows them: both stored projects visible one under the
    // other across the page, and a click on one opens it.
    function test_cacheRowsInTheWindow() {
        var history = { "Beta": { "projectName": "Beta", "projectMainFile": "qml/Main.qml" },
                        "Alpha": { "projectName": "Alpha", "projectMainFile": "qml/App.qml" } }
        createScreen({ "projectHistory": JSON.stringify(history) })
        var page = screen.mainPage
        var beta = null
        var alpha = null
        tryVerify(function () {
            beta = findChild(page, "historyRow_Beta")
            alpha = findChild(page, "historyRow_Alpha")
            return beta !== null && alpha !== null && page.width > 0
        }, 20000)
        waitForRendering(page)
        var betaRect = shownRect(beta)
        var alphaRect = shownRect(alpha)
        compare(betaRect.width, page.width)
        compare(alphaRect.width, page.width)
        compare(alphaRect.y, betaRect.y + betaRect.height)
        verify(!findChild(page, "emptyHistoryRow").visible)

        mouseClick(alpha)
        tryVerify(function () { return controller.callsOf("loadProject").length === 1 }, 20000)
        compare(controller.callsOf("loadProject")[0].args, ["Alpha", "qml/App.qml", "", false])
    }

    function test_emptyHistoryRowInTheWindow_data() {
        return [
            { tag: "nothing stored", history: {} },
            { tag: "last row removed",
              history: { "Solo": { "projectName": "Solo", "projectMainFile": "qml/Main.qml" } } }
        ]
    }

    function test_emptyHistoryRowInTheWindow(data) {
        createScreen({ "projectHistory": JSON.stringify(data.history) })
        var page = screen.mainPage
        tryVerify(function () { return page.width > 0 }, 20000)
        waitForRendering(page)
        var row = findChild(page, "historyRow_Solo")
        if (row) {
            // Swiped open, its trash button removes it.
            var rowRect = shownRect(row)
            mouseDrag(row, row.width - 10, row.height / 2, -row.width / 2, 0)
            var trash = findChild(row, "trashButton")
            // Snapped: the row moved left by the trash button's width, which shows in full.
            tryVerify(function () {
                return row.isRight
                        && row.__content.mapToItem(null, 0, 0).x === rowRect.x - trash.width
            }, 20000)
            shownRect(trash)
            mouseClick(trash)
            compare(controller.callsOf("clearProject")[0].args, ["Solo"])
            tryVerify(function () { return findChild(page, "historyRow_Solo") === null }, 20000)
            waitForRendering(page)
        }
        var rect = shownRect(findChild(page, "emptyHistoryRow"))
        compare(rect.width, page.width)
        compare(rect.height, screen.dp(50))
    }

    function test_corruptStoredHistory() {
        ignoreWarning("Stored project history is not valid JSON; it is reset.")
        createScreen({ "projectHistory": "{\"Beta\": {" })
        var page = screen.mainPage
        compare(page.history.length, 0)
        compare(stored("projectHistory"), "{}")
        // Start-up went on.
        compare(controller.clientName, "Live Client")
    }

    function test_historyRefreshedOnReturn() {
        createScreen({}, { "currentDemoExample": { "type": "project" } })
        liveEngine.persistent = true
        store({ "projectHistory": JSON.stringify({ "P": { "projectName": "P",
                                                          "projectMainFile": "a.qml" } }) })
        controller.projectClosed()
        compare(controller.currentDemoExample, undefined)
        compare(screen.mainPage.history.length, 1)
    }

    function test_relayStaysOffWithoutUrl_data() {
        return [
            { tag: "no relay", configured: false, calls: 0 },
            { tag: "relay", configured: true, calls: 1 }
        ]
    }

    function test_relayStaysOffWithoutUrl(data) {
        createScreen({ "matchId": "m-1" }, { "relayConfigured": data.configured })
        screen.pendingProject = [{ "projectName": "X", "projectMainFile": "x.qml" }]
        controller.projectClosed()
        compare(screen.pendingProject.length, 0)
        tryCompare(timer("connectWebserverOnStartup"), "running", false, 20000)
        compare(controller.callsOf("connectToWebServer").length, data.calls)
        if (data.calls)
            compare(controller.callsOf("connectToWebServer")[0].args, ["m-1", "Live Client"])
    }

    function test_relayEvents() {
        createScreen({})
        controller.receivedMatchId("abc")
        compare(stored("matchId"), "abc")
        compare(findChild(screen.mainPage, "deviceInfoLine2").text, "Dev ID: abc")
        controller.pendingProject("One", "qml/One.qml")
        controller.pendingProject("Two", "qml/Two.qml")
        compare(screen.pendingProject, [{ "projectName": "Two", "projectMainFile": "qml/Two.qml" }])
        controller.currentDemoExample = { "type": "cloud" }
        controller.webReceiverConnectionRefused("no")
        verify(screen.isConnectionFailed)
        verify(!screen.isConnecting)
        compare(controller.currentDemoExample, undefined)
    }

    function test_devAppInput() {
        createScreen({})
        controller.devAppInput = { "platform": "android", "tags": "a,b" }
        compare(screen.devAppIn.platform, "android")
        compare(screen.devAppIn.tags, "a,b")
        controller.devAppInput = { "matchId": "m-9" }
        compare(controller.callsOf("connectToWebServer")[0].args, ["m-9", "Live Client"])
    }

    function test_runningCover() {
        createScreen({})
        controller.currentDemoExample = { "type": "project" }
        compare(screen.runningOverlay.opacity, 1)
        screen.connectDesktop()
        controller.currentDemoExample = undefined
        // The connect dialog closes at once; the cover fades after a pause.
        verify(!screen.connectDialog.isOpen)
        compare(screen.runningOverlay.opacity, 1)
        tryVerify(function () { return !screen.runningOverlay.visible }, 20000)
    }

    function test_updateCheckAddress_data() {
        return [
            { tag: "none", url: "", accepted: false },
            { tag: "plain http", url: "http://127.0.0.1/update.qml", accepted: false },
            { tag: "local file", url: "file:///tmp/update.qml", accepted: false },
            { tag: "no host", url: "https:///update.qml", accepted: false },
            { tag: "https", url: "https://127.0.0.1/update.qml", accepted: true }
        ]
    }

    function test_updateCheckAddress(data) {
        storeValue("updateCheckUrl", data.url)
        createScreen({})
        compare(screen.__isHttpsUrl(data.url), data.accepted)
        // Never on a desktop.
        var loader = findChild(screen, "updateCheckLoader")
        verify(!loader.active)
        compare(String(loader.source), "")
        storeValue("updateCheckUrl", "")
    }
}
