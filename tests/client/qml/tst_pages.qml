import QtQuick 2.12
import QtTest 1.12

// The settings and connection help pages over the start screen, with stand-in native dialogs.
StartScreenFixture {
    name: "Pages"

    property var nativeStandIn: null

    Component { id: nativeComponent; FakeNativeUtils {} }

    function init() {
        nativeStandIn = createTemporaryObject(nativeComponent, null)
    }

    function cleanup() {
        // The screen goes first: it listens to the native utilities.
        if (screen)
            screen.destroy()
        screen = null
        wait(0)
        zentoTest.setNativeUtils(null)
    }

    function createWithNative(values) {
        createScreen(values)
        zentoTest.setNativeUtils(nativeStandIn)
        return screen
    }

    function settingsPage() {
        screen.settingsModal.open()
        var page = findChild(screen.settingsModal, "settingsPage")
        verify(page)
        return page
    }

    function test_clearAllProjects_data() {
        return [
            { tag: "confirmed", answer: true, cleared: 1 },
            { tag: "cancelled", answer: false, cleared: 0 }
        ]
    }

    function test_clearAllProjects(data) {
        createWithNative({ "projectHistory": JSON.stringify(
                                  { "A": { "projectName": "A", "projectMainFile": "a.qml" } }) })
        var main = screen.mainPage
        compare(main.history.length, 1)
        nativeStandIn.messageBoxAnswer = data.answer
        settingsPage().clearAllProjects()
        compare(nativeStandIn.callsOf("displayMessageBox")[0].args,
                ["Clear all projects?", "Do you really want to clear all projects?", 2])
        compare(controller.callsOf("clearProjects").length, data.cleared)
        compare(tracker.names().indexOf("LC: Clear Project Cache") >= 0, data.answer)
        compare(main.history.length, data.answer ? 0 : 1)
        // A message box of someone else is not taken for the answer.
        nativeStandIn.messageBoxFinished(true)
        compare(controller.callsOf("clearProjects").length, data.cleared)
    }

    function test_settingsRowsOpenPages() {
        createWithNative({})
        var page = settingsPage()
        findChild(page, "moreInfoRow").selected(0)
        tryVerify(function () { return screen.settingsModal.stack.depth === 2 }, 20000)
        compare(screen.settingsModal.stack.currentPage.objectName, "aboutPage")
        // Closed while it may still slide up.
        verify(screen.settingsModal.close())
        tryVerify(function () { return !screen.settingsModal.visible }, 20000)
        compare(screen.settingsModal.stack.depth, 1)
    }

    function helpPage() {
        screen.openConnectionHelp()
        tryVerify(function () { return screen.projectsStack.depth === 2 }, 20000)
        return screen.projectsStack.currentPage
    }

    function test_hiddenConnect_data() {
        return [
            { tag: "seven quick taps", pause: false, opened: 1 },
            { tag: "taps with pauses", pause: true, opened: 0 }
        ]
    }

    function test_hiddenConnect(data) {
        createWithNative({ "customServerIp": "192.0.2.1:9000" })
        var page = helpPage()
        compare(page.objectName, "cantConnectPage")
        var tapTimer = findChild(page, "tapTimer")
        verify(tapTimer)
        for (var i = 0; i < 7; ++i) {
            page.deviceIpTapped()
            if (i === 5)
                compare(nativeStandIn.callsOf("displayTextInput").length, 0)
            // A pause the tap timer runs out in, however slow the machine.
            if (data.pause)
                tryCompare(tapTimer, "running", false, Math.max(20000, 20 * tapTimer.interval))
        }
        compare(nativeStandIn.callsOf("displayTextInput").length, data.opened)
        if (!data.opened)
            return
        compare(nativeStandIn.callsOf("displayTextInput")[0].args,
                ["Connect to WebSocket", "Enter the WebSocket address of your Live Server:",
                 "[IP]:[PORT]", "192.0.2.1:9000"])
        compare(screen.textInputOrigin, "hiddenConnect")
        // The answer goes through the start screen, which connects to it.
        nativeStandIn.textInputFinished(true, "192.0.2.1:9001")
        compare(controller.callsOf("connectToLocalServer")[0].args[0], "ws://192.0.2.1:9001")
        // Past seven every tap asks again.
        page.deviceIpTapped()
        compare(nativeStandIn.callsOf("displayTextInput").length, 2)
    }

    function test_helpPageContent() {
        createWithNative({})
        var page = helpPage()
        var ip = findChild(page, "deviceIpText")
        verify(ip.text.indexOf("Device IP: <strong>" + screen.networkInfo.ip() + "</strong>") === 0)
        findChild(page, "supportSection").clicked()
        compare(nativeStandIn.callsOf("sendEmail")[0].args.slice(1),
                ["Zento Live Client Issue", "Describe your issue:"])
    }
}
