import QtQuick 2.12
import QtTest 1.12
import "qrc:/qml/components"

// A client's page in the server's window against a fake client manager: the tool bar's
// actions, switches and usage events, the log's refresh, and the search bar with real keys.
TestCase {
    id: testCase
    name: "ContentItem"
    width: 900
    height: 400
    when: windowShown

    property var journal: []
    property var page: null

    FakeManager { id: fakeManager }
    FakeTracker { id: fakeTracker }

    Component {
        id: pageComponent
        ContentItem {
            width: testCase.width
            height: testCase.height
            manager: fakeManager
            tracking: fakeTracker
        }
    }

    SignalSpy {
        id: textChanges
        signalName: "textChanged"
    }

    function init() {
        fakeManager.reset()
        journal = []
        fakeManager.journal = journal
        fakeTracker.journal = journal
    }

    function cleanup() {
        if (page)
            page.destroy()
        page = null
        wait(0)
    }

    function createPage(properties) {
        page = createTemporaryObject(pageComponent, testCase.parent, properties)
        verify(page)
        page.forceActiveFocus()
        return page
    }

    function clickButton(objectName) {
        var button = findChild(page, objectName)
        verify(button, objectName)
        verify(button.visible, objectName + " is visible")
        mouseClick(button)
    }

    function test_toolBar_data() {
        var device = { "udid": "u1", "name": "Android Pixel 7", "isMobileClient": true }
        var desktop = { "udid": "OrvixLiveClientDesktop", "name": "Desktop Client" }
        var web = { "udid": "ZentoLiveClientWeb", "name": "Web Client",
                    "webClientUrl": "https://example.test/wasm-live/?live_server=ws://localhost:1" }
        function row(tag, client, extra, button, event, properties, call) {
            var page = {}
            for (var key in client)
                page[key] = client[key]
            for (key in extra)
                page[key] = extra[key]
            return { "tag": tag, "page": page, "button": button, "event": event,
                     "properties": properties, "call": call }
        }
        return [
            row("start desktop", desktop, {}, "startButton", "LS: Click Start Local Client", {},
                "startLocalClient"),
            row("stop desktop", desktop, { "running": true }, "stopButton",
                "LS: Click Stop Local Client", {}, "stopLocalClient"),
            row("start web", web, {}, "startButton", "LS: Click Start Web Client", {},
                "startWebClient " + web.webClientUrl),
            row("stop web", web, { "running": true }, "stopButton", "LS: Click Stop Web Client",
                {}, "stopWebClient"),
            row("disconnect", device, { "running": true }, "disconnectButton",
                "LS: Click Disconnect Client", { "deviceModel": device.name },
                "disconnectClient u1"),
            row("remove", device, {}, "removeButton", "LS: Click Remove Client",
                { "deviceModel": device.name }, "removeClient u1"),
            row("auto start", desktop, {}, "autoStartButton", "LS: Click Client Auto Start",
                { "oldAutoStart": "true" }, "autoStartClient false"),
            row("stay on top", desktop, {}, "onTopButton", "LS: Click Client Stay On Top",
                { "oldOnTop": "true" }, "toggleOnTop OrvixLiveClientDesktop"),
            row("send logs", device, { "advancedMode": true }, "sendLogsButton",
                "LS: Click SendLogs Button", { "oldEnableSendLogs": "true" },
                "toggleEnableSendLogs u1"),
            row("auto clear", device, { "advancedMode": true }, "autoClearButton",
                "LS: Click AutoClear Button", { "oldEnableAutoClear": "true" },
                "toggleEnableAutoClear u1"),
            row("hot reload", device, {}, "hotReloadButton", "LS: Click HotReload Button",
                { "oldEnableHotReload": "true" }, "toggleEnableHotReload u1"),
            row("clear cache", device, { "advancedMode": true, "running": true },
                "clearCacheButton", "LS: Click Clear Cache Button", {}, "triggerClearCache u1"),
            row("full reload", device, { "running": true }, "fullReloadButton",
                "LS: Click Full Reload Button", { "hotReloadEnabled": "true" },
                "triggerFullReload u1"),
            row("clear log", device, {}, "clearLogButton", "LS: Click Clear Log",
                { "deviceModel": device.name }, "clearLog u1")
        ]
    }

    // Each action sends its usage event first, then does what it says.
    function test_toolBar(data) {
        createPage(data.page)
        clickButton(data.button)
        compare(journal.length, 2, JSON.stringify(journal))
        compare(journal[0].event, data.event)
        compare(JSON.stringify(journal[0].properties), JSON.stringify(data.properties))
        compare(journal[1], data.call)
    }

    function test_toggles() {
        createPage({ "udid": "u1", "name": "Pixel", "isMobileClient": true })
        var hotReload = findChild(page, "hotReloadButton")
        verify(hotReload.checked)
        mouseClick(hotReload)
        verify(!hotReload.checked)
        mouseClick(hotReload)
        verify(hotReload.checked)
        compare(journal[2].properties.oldEnableHotReload, "false")
    }

    function test_buttonsShown_data() {
        return [
            { "tag": "desktop client", "page": { "udid": "OrvixLiveClientDesktop" },
              "shown": ["startButton", "autoStartButton", "onTopButton", "hotReloadButton",
                        "fullReloadButton", "clearLogButton"] },
            { "tag": "web client, running", "page": { "udid": "ZentoLiveClientWeb",
                                                      "running": true },
              "shown": ["stopButton", "hotReloadButton", "fullReloadButton", "clearLogButton"] },
            { "tag": "mobile device", "page": { "udid": "u1", "isMobileClient": true },
              "shown": ["disconnectButton", "removeButton", "hotReloadButton",
                        "fullReloadButton", "clearLogButton"] },
            { "tag": "desktop device, advanced", "page": { "udid": "u2", "advancedMode": true },
              "shown": ["disconnectButton", "removeButton", "onTopButton", "sendLogsButton",
                        "autoClearButton", "hotReloadButton", "clearCacheButton",
                        "fullReloadButton", "clearLogButton"] }
        ]
    }

    function test_buttonsShown(data) {
        createPage(data.page)
        var all = ["startButton", "stopButton", "disconnectButton", "removeButton",
                   "autoStartButton", "onTopButton", "sendLogsButton", "autoClearButton",
                   "hotReloadButton", "clearCacheButton", "fullReloadButton", "clearLogButton"]
        for (var i = 0; i < all.length; ++i)
            compare(findChild(page, all[i]).visible, data.shown.indexOf(all[i]) !== -1, all[i])
        // Actions that need a connection wait for one.
        compare(findChild(page, "fullReloadButton").enabled, !!data.page.running)
    }

    // A burst of lines refreshes the view once, and a view at its end follows new lines.
    function test_logRefresh() {
        createPage({ "udid": "u1", "name": "Pixel" })
        textChanges.target = page.logView
        textChanges.clear()
        var log = ""
        for (var i = 0; i < 100; ++i) {
            log += "<br>line " + i
            fakeManager.setLog("u1", log)
        }
        compare(textChanges.count, 0)
        tryCompare(textChanges, "count", 1)
        wait(300)
        compare(textChanges.count, 1)
        var text = page.logView.getText(0, page.logView.length)
        verify(text.indexOf("line 99") !== -1)
        var flickable = page.logFlickable
        verify(flickable.contentHeight > flickable.height)
        fuzzyCompare(flickable.contentY, flickable.contentHeight - flickable.height, 1)

        // Cleared: empty and back at the top.
        fakeManager.setLog("u1", "")
        tryCompare(page.logView, "length", 0)
        compare(flickable.contentY, 0)
    }

    // Markup in the log is shown as rich text; the view cannot be edited.
    function test_logIsReadOnlyRichText() {
        createPage({ "udid": "u1", "name": "Pixel" })
        fakeManager.setLog("u1", "<br><span style=\"color:#f00\">red</span>")
        tryVerify(function () { return page.logView.length > 0 })
        compare(page.logView.getText(0, page.logView.length).trim(), "red")
        verify(page.logView.readOnly)
        page.logView.forceActiveFocus()
        keyClick(Qt.Key_X)
        compare(page.logView.getText(0, page.logView.length).trim(), "red")
    }

    function typeText(text) {
        for (var i = 0; i < text.length; ++i)
            keyClick(text[i])
    }

    function test_search() {
        createPage({ "udid": "u1", "name": "Pixel" })
        fakeManager.setLog("u1", "<br>Error one<br>error two<br>ERROR three")
        tryVerify(function () { return page.logView.length > 0 })
        var bar = page.searchBar
        var result = findChild(bar, "resultText")
        verify(!bar.opened)

        keyClick(Qt.Key_F, Qt.ControlModifier)
        verify(bar.opened)
        tryVerify(function () { return bar.field.activeFocus })
        typeText("error")
        compare(result.text, "1/3 matches")
        compare(page.logView.selectedText, "Error")
        keyClick(Qt.Key_Down)
        compare(result.text, "2/3 matches")
        compare(page.logView.selectedText, "error")
        keyClick(Qt.Key_Return)
        compare(result.text, "3/3 matches")
        verify(!findChild(bar, "nextButton").enabled)
        keyClick(Qt.Key_Up)
        compare(result.text, "2/3 matches")
        mouseClick(findChild(bar, "previousButton"))
        compare(result.text, "1/3 matches")
        verify(!findChild(bar, "previousButton").enabled)

        // Case sensitivity: only the lower-case one.
        mouseClick(findChild(bar, "caseButton"))
        compare(result.text, "1/1 matches")
        compare(page.logView.selectedText, "error")
        mouseClick(findChild(bar, "caseButton"))

        // Regular expressions, each match with its own length; an invalid one finds nothing.
        mouseClick(findChild(bar, "regularExpressionButton"))
        bar.field.forceActiveFocus()
        bar.field.selectAll()
        typeText("\\S+")
        compare(result.text, "1/6 matches")
        compare(page.logView.selectedText, "Error")
        keyClick(Qt.Key_Down)
        compare(page.logView.selectedText, "one")
        ignoreWarning("LiveServer CustomSearchBar updateSearch text=( // no results found")
        bar.field.selectAll()
        typeText("(")
        compare(result.text, "No results found")

        // A cleared log has no matches.
        bar.field.selectAll()
        typeText("two")
        compare(result.text, "1/1 matches")
        ignoreWarning("LiveServer CustomSearchBar updateSearch text=two // no results found")
        fakeManager.setLog("u1", "")
        tryCompare(result, "text", "No results found")

        // Closing gives the focus back to the page.
        mouseClick(findChild(bar, "closeSearchButton"))
        verify(!bar.opened)
        verify(page.activeFocus)
    }

    // Ctrl+F with text selected in the log searches for the selection.
    function test_searchForTheSelection() {
        createPage({ "udid": "u1", "name": "Pixel" })
        fakeManager.setLog("u1", "<br>alpha beta<br>beta gamma")
        tryVerify(function () { return page.logView.length > 0 })
        var text = page.logView.getText(0, page.logView.length)
        var second = text.lastIndexOf("beta")
        page.logView.select(second, second + 4)
        keyClick(Qt.Key_F, Qt.ControlModifier)
        compare(page.searchBar.searchText, "beta")
        compare(findChild(page.searchBar, "resultText").text, "2/2 matches")
    }
}
