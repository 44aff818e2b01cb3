import QtQuick 2.12
import QtQuick.Window 2.12
import Qt.labs.settings 1.0 as Labs
import Zento 3.0
import NetworkInfo 1.0
import "components"
import "pages"

// The client's start screen: finds and connects to live servers, keeps the relay connection,
// lists the cached projects and opens them again.
App {
    id: app
    objectName: "welcomeWindow"

    title: zentoLiveClient.isDevApp ? "Zento Dev App" : "Zento Live Client"
    color: "#000"
    menuBarZentoEnabled: false
    storeWindowGeometry: true

    property string textInputOrigin: ""
    property var pendingProject: []
    readonly property bool useMobileUI: !system.desktopPlatform
    // The demo pages offer the IDE only where an installed SDK holds it.
    readonly property bool qtCreatorAvailable: zentoLiveEngine.qtCreatorAvailable()
    property bool isSearchingServer: false
    property bool isConnecting: false
    property bool isConnectionFailed: false
    property string liveClientName: __clientName()
    property QtObject devAppIn: QtObject {
        property string platform: ""
        property string tags: ""
        onPlatformChanged: {
            console.log("Platform", platform)
            Theme.platform = platform
        }
        onTagsChanged: {
            console.log("Tags", tags.split(",").join(", "))
            // The search is the last entry.
            if (tags !== "")
                navigation.currentIndex = navigation.countVisible - 1
        }
    }
    property alias exampleData: logicLoader.item
    property alias storage: storage
    property alias networkInfo: networkInfo

    // The pages opened over the start screen (read by the pages and the tests).
    readonly property alias connectDialog: connectDialog
    readonly property alias runningOverlay: runningOverlay
    readonly property alias localConnectDialog: localConnectDialog
    // The project page and its stack, once the "Projects" entry has made them.
    property Item projectsStack: null
    property Item mainPage: null
    readonly property alias settingsModal: settingsModal
    // Set while a typed-in address is tried: it gets no discovery reply, only a connection.
    property bool __awaitingDirectConnection: false
    property var __pendingLoad: null
    // The history last sent to the project page.
    property var __lastHistory: []

    signal projectHistoryChanged(var history)

    onProjectHistoryChanged: __lastHistory = history

    onIsSearchingServerChanged: {
        if (isSearchingServer)
            isConnectionFailed = false
    }

    Labs.Settings {
        id: storage
        // Written by the controller and by discovery through their own settings objects, so
        // always read and written through value() and setValue().
        function text(key) {
            var stored = value(key, "")
            return stored === undefined || stored === null ? "" : String(stored)
        }
    }

    NetworkInfo {
        id: networkInfo
    }

    Loader {
        id: logicLoader
        active: zentoLiveClient.isDevApp
        source: "DevApp/LogicHelper.qml"
    }

    // The update check: off unless an https address is set; certificate errors fail the load.
    Loader {
        id: updateCheckLoader
        objectName: "updateCheckLoader"
        readonly property string url: storage.text("updateCheckUrl")
        visible: false
        asynchronous: true
        active: !system.desktopPlatform && app.__isHttpsUrl(url)
        source: active ? url : ""
    }

    Timer {
        id: connectWebserverOnStartup
        objectName: "connectWebserverOnStartup"
        interval: 1000
        onTriggered: {
            // The relay stays off until its address is set.
            if (!zentoLiveClient.isCloudRelayConfigured())
                return
            zentoLiveClient.connectToWebServer(storage.text("matchId"), zentoLiveClient.clientName)
        }
    }

    Timer {
        id: serverSearchTimer
        objectName: "serverSearchTimer"
        interval: 8000
        onTriggered: {
            app.isConnecting = false
            app.isSearchingServer = false
            app.isConnectionFailed = true
            app.__awaitingDirectConnection = false
            app.trackEvent("LC: Show Connection Troubleshoot Dialog", {})
            connectDialog.connectionFailed()
        }
    }

    Timer {
        id: storedServerSearchTimer
        objectName: "storedServerSearchTimer"
        interval: 3000
        onTriggered: {
            storage.setValue("lastServerIp", "")
            serverSearchTimer.start()
            app.localServerSearch()
        }
    }

    Timer {
        id: delayLoadProject
        objectName: "delayLoadProject"
        interval: 500
        onTriggered: {
            var load = app.__pendingLoad
            app.__pendingLoad = null
            if (load)
                zentoLiveClient.loadProject(load.folder, load.mainFile, load.baseDir || "",
                                            load.keepWebReceiver)
        }
    }

    Timer {
        id: delayedQuit
        interval: 200
        onTriggered: Qt.quit()
    }

    onInitTheme: {
        if (app.__isSet(zentoLiveClient.currentDemoExample))
            return
        app.__applyTheme()
    }

    onApplicationResumed: {
        if (useMobileUI)
            connectWebserverOnStartup.start()
    }

    onClosing: {
        if (Qt.platform.os === "ios" || Qt.platform.os === "osx") {
            close.accepted = false
            app.selectFirstEntry()
            delayedQuit.start()
        }
    }

    Component.onCompleted: {
        // The dev app's own screens are its home: Escape never quits them.
        if (zentoLiveClient.isDevApp)
            shutdownAppWithEscapeKeyEnabled = false
        var history = app.readProjectHistory()
        if (history === null) {
            console.warn("Stored project history is not valid JSON; it is reset.")
            storage.setValue("projectHistory", "{}")
            history = []
        }
        app.projectHistoryChanged(history)
        console.debug("connect on startup with matchId " + storage.text("matchId"))
        zentoLiveClient.clientName = liveClientName
        if (useMobileUI)
            connectWebserverOnStartup.start()
    }

    // The navigation: the project page, and the catalogue entries in dev-app mode.
    Item {
        id: navigationContainer
        objectName: "navigationContainer"
        anchors.fill: parent
        visible: app.useMobileUI || zentoLiveClient.isDevApp

        Navigation {
            id: navigation
            objectName: "navigation"
            navigationMode: zentoLiveClient.isLiveClientModule
                            ? navigationModeNone
                            : Theme.isDesktop && app.landscape ? navigationModeDrawer
                                                              : navigationModeTabs

            onCurrentIndexChanged: {
                if (currentNavigationItem)
                    app.trackEvent("LC: Change Tab", { "title": currentNavigationItem.title })
            }

            NavigationItem {
                title: "Projects"
                icon: IconType.thlarge
                showItem: app.projectsEntryVisible

                NavigationStack {
                    id: projectsNavigationStack
                    Component.onCompleted: app.projectsStack = projectsNavigationStack
                    initialPage: MainPage {
                        id: projectPage
                        startScreen: app
                        onSettingsRequested: settingsModal.open()
                        Component.onCompleted: app.mainPage = projectPage
                    }
                }
            }

            // The dev app's catalogue.
            NavigationItem {
                title: "Components"
                icon: IconType.toggleon
                showItem: zentoLiveClient.isDevApp

                Item {
                    NavigationStack {
                        id: componentsStack
                        anchors.fill: parent
                        splitView: app.tablet && app.landscape
                        leftColumnWidth: width / 2
                        initialPage: Qt.resolvedUrl("DevApp/CategoriesPage.qml")
                    }

                    Loader {
                        visible: componentsStack.splitView && componentsStack.depth <= 1
                        active: visible
                        x: componentsStack.leftColumnWidth
                        width: parent.width - x
                        height: parent.height
                        source: "DevApp/ComponentsEmptyView.qml"
                    }
                }
            }

            NavigationItem {
                title: "Demos"
                icon: IconType.play
                showItem: zentoLiveClient.isDevApp

                NavigationStack {
                    initialPage: Qt.resolvedUrl("DevApp/DemosPage.qml")
                }
            }

            NavigationItem {
                title: "Search"
                icon: IconType.search
                showItem: zentoLiveClient.isDevApp

                NavigationStack {
                    initialPage: Qt.resolvedUrl("DevApp/SearchPage.qml")
                }
            }
        }

        // Soft shadows under the navigation bar and over the tab bar.
        Repeater {
            model: navigation.tabsVisible ? 2 : 0
            delegate: Rectangle {
                readonly property bool atTop: index === 0
                width: navigationContainer.width
                height: Theme.dp(10)
                opacity: 0.1
                y: atTop ? Theme.statusBarHeight + Theme.dp(Theme.navigationBar.height)
                       : navigationContainer.height - Theme.dp(Theme.navigationTabBar.height)
                         - height
                gradient: Gradient {
                    GradientStop { position: 0; color: atTop ? "black" : "transparent" }
                    GradientStop { position: 1; color: atTop ? "transparent" : "black" }
                }
            }
        }
    }

    LocalConnectDialog {
        id: localConnectDialog
        anchors.fill: parent
        visible: !app.useMobileUI && !zentoLiveClient.isDevApp
        startScreen: app
        onConnectClicked: app.desktopServerSearch()
    }

    SettingsModal {
        id: settingsModal
        startScreen: app
    }

    ExampleRunningOverlay {
        id: runningOverlay
        anchors.fill: parent
        z: 1000
    }

    LiveConnectDialog {
        id: connectDialog
        anchors.fill: parent
        z: 1001
        onClosing: {
            serverSearchTimer.stop()
            app.__awaitingDirectConnection = false
        }
        onTroubleshootClicked: {
            app.trackEvent("LC: Click Connection Troubleshoot Dialog", {})
            connectDialog.close()
            app.openConnectionHelp()
        }
    }

    Connections {
        target: broadcast
        function onServerConnectionResponse() {
            // Only a reply to a search of ours: a stray datagram never switches servers.
            if (!app.isSearchingServer || app.__awaitingDirectConnection) {
                console.debug("Discovery reply without a running search ignored")
                return
            }
            app.isSearchingServer = false
            serverSearchTimer.stop()
            storedServerSearchTimer.stop()
            app.connectToLocalServer(broadcast.serverUrl)
        }
    }

    Connections {
        target: zentoLiveClient
        function onReceivedMatchId(matchId) {
            storage.setValue("matchId", matchId)
            if (app.mainPage)
                app.mainPage.matchId = matchId
        }
        function onPendingProject(projectName, projectMainFile) {
            console.debug("Pending Project: " + projectName + " " + projectMainFile)
            app.pendingProject = [{ "projectName": projectName,
                                    "projectMainFile": projectMainFile }]
        }
        function onWebReceiverConnectionRefused(reason) {
            app.isConnectionFailed = true
            app.isConnecting = false
            zentoLiveClient.currentDemoExample = undefined
        }
        function onWebReceiverConnected() {
            // A typed-in address answered: its search time-out must not report a failure.
            if (!app.__awaitingDirectConnection)
                return
            app.__awaitingDirectConnection = false
            serverSearchTimer.stop()
            app.isSearchingServer = false
            app.isConnecting = true
        }
        function onProjectClosed() {
            zentoLiveClient.currentDemoExample = undefined
            // The project's window took the theme's app window over; sizes, insets and the
            // back button follow the start screen again.
            Theme.app = app
            app.initTheme()
            if (zentoLiveEngine.keepPersistentWindow()) {
                var history = app.readProjectHistory()
                app.projectHistoryChanged(history === null ? [] : history)
            }
            app.pendingProject = []
            connectWebserverOnStartup.start()
        }
        function onCurrentDemoExampleChanges() {
            if (app.__isSet(zentoLiveClient.currentDemoExample)) {
                runningOverlay.show()
            } else {
                runningOverlay.hide()
            }
        }
        function onDevAppInputChanged() {
            var input = zentoLiveClient.devAppInput
            if (!input)
                return
            if (input.matchId !== undefined) {
                zentoLiveClient.connectToWebServer(input.matchId, zentoLiveClient.clientName)
                return
            }
            if (input.platform !== undefined)
                devAppIn.platform = input.platform
            if (input.tags !== undefined)
                devAppIn.tags = input.tags
        }
    }

    Connections {
        target: nativeUtils
        function onTextInputFinished(accepted, enteredText) {
            app.checkTextInput(accepted, enteredText)
        }
    }

    // Whether the "Projects" entry is shown: not on a desktop platform in dev-app mode, where
    // the catalogue takes its place (while the catalogue is there: its logic loaded and its
    // files read).
    readonly property bool projectsEntryVisible: !zentoLiveClient.isDevApp
                                                 || !system.desktopPlatform
                                                 || logicLoader.status !== Loader.Ready
                                                 || logicLoader.item.categories.count === 0

    function trackEvent(name, properties) {
        var texts = {}
        for (var key in properties)
            texts[key] = String(properties[key])
        oxTracking.trackEventQml(name, JSON.stringify(texts))
    }

    function versionCode() {
        return String(system.appVersionCode)
    }

    // The stored history as a list in stored order; null when the stored text is not JSON.
    function readProjectHistory() {
        var text = storage.text("projectHistory")
        if (text === "")
            return []
        var parsed
        try {
            parsed = JSON.parse(text)
        } catch (error) {
            return null
        }
        if (parsed === null || typeof parsed !== "object" || Array.isArray(parsed))
            return null
        var list = []
        for (var name in parsed)
            list.push(parsed[name])
        return list
    }

    function localServerSearch() {
        if (Qt.platform.os === "ios" && app.__iosMajorVersion() >= 16) {
            console.warn("localServerSearch()", "UDP broadcast not allowed on iOS 16 or higher")
            return
        }
        isSearchingServer = true
        console.debug("localServerSearch()")
        serverSearchTimer.start()
        broadcast.broadcastDatagram(liveClientName, versionCode())
        if (!connectDialog.isOpen)
            connectDialog.open()
    }

    function storedLocalServerSearch() {
        var stored = storage.text("lastServerIp")
        isSearchingServer = true
        console.debug("storedLocalServerSearch() " + stored)
        storedServerSearchTimer.start()
        broadcast.unicastDatagram(stored, liveClientName, versionCode())
        connectDialog.open()
    }

    function directedLocalServerSearch(webSocketUrl) {
        isSearchingServer = true
        __awaitingDirectConnection = true
        serverSearchTimer.start()
        console.debug("connectToLocalServer() " + webSocketUrl)
        zentoLiveClient.connectToLocalServer(webSocketUrl, "Test", liveClientName)
        connectDialog.open()
    }

    function desktopServerSearch() {
        isSearchingServer = true
        serverSearchTimer.start()
        broadcast.unicastLocalDatagram(versionCode())
    }

    function connectToLocalServer(serverUrl) {
        isConnecting = true
        zentoLiveClient.connectToLocalServer(serverUrl, "test", liveClientName)
    }

    // The project page's "Connect Desktop": the stored server first, else a broadcast.
    function connectDesktop() {
        trackEvent("LC: Click Connect Local Server", {})
        if (storage.text("lastServerIp") !== "") {
            storedLocalServerSearch()
        } else if (Qt.platform.os === "ios" && __iosMajorVersion() >= 16) {
            textInputOrigin = "hiddenConnect"
            nativeUtils.displayTextInput(
                        "Connect to Live Server",
                        "Please enter the IP and port of the Zento Live Server, you can find it "
                        + "in the Live Server settings:", "[IP]:[PORT]",
                        storage.text("customServerIp"))
        } else {
            localServerSearch()
        }
    }

    function checkTextInput(accepted, enteredText) {
        console.debug("Text input finished with origin " + textInputOrigin)
        if (textInputOrigin !== "hiddenConnect")
            return
        textInputOrigin = ""
        if (!accepted)
            return
        storage.setValue("customServerIp", enteredText)
        directedLocalServerSearch("ws://" + enteredText)
    }

    function loadDemo(demo) {
        var record = __copy(demo)
        record.type = "demo"
        zentoLiveClient.currentDemoExample = record
        trackEvent("LC: Load Project", { "type": "demo", "demo": demo.id })
        loadProject(demo.sourcePath, demo.main, "qrc:/")
    }

    function loadExample(example) {
        var record = __copy(example)
        record.type = "example"
        zentoLiveClient.currentDemoExample = record
        trackEvent("LC: Load Project", { "type": "example", "example": example.id })
        loadProject(example.folder, example.mainFile, "qrc:/appexamples/" + example.baseDir + "/")
    }

    function loadDemoInQtCreator(demo) {
        trackEvent("LC: Load Demo in Qt Creator", { "type": "demo", "demo": demo.id })
        var desktopPath = demo.desktopPath || {}
        zentoLiveEngine.startQtCreator(String(desktopPath.pro || "")
                                       .replace("examples", "Examples/Zento"))
    }

    function loadProject(folder, mainFile, baseDir, keepWebReceiver) {
        runningOverlay.show()
        __pendingLoad = { "folder": folder, "mainFile": mainFile, "baseDir": baseDir,
                          "keepWebReceiver": keepWebReceiver === true }
        delayLoadProject.start()
    }

    function openConnectionHelp() {
        if (projectsStack)
            projectsStack.push(Qt.resolvedUrl("pages/ZentoLiveCantConnectPage.qml"),
                           { "startScreen": app })
    }

    function openAbout() {
        if (projectsStack)
            projectsStack.push(Qt.resolvedUrl("pages/ZentoLiveAboutPage.qml"))
    }

    function selectFirstEntry() {
        navigation.currentIndex = 0
    }

    function __clientName() {
        var os = Qt.platform.os
        if (os === "ios")
            return "iOS " + nativeUtils.deviceModel()
        if (os === "android")
            return "Android " + nativeUtils.deviceModel()
        if (os === "qnx")
            return "QNX"
        if (Qt.platform.pluginName === "eglfs" || Qt.platform.pluginName === "linuxfb")
            return "Embedded"
        return "Live Client"
    }

    function __iosMajorVersion() {
        return parseInt(String(system.osVersion).split(".")[0], 10) || 0
    }

    function __isSet(value) {
        return value !== undefined && value !== null
    }

    function __isHttpsUrl(url) {
        return /^https:\/\/[^\/]+/i.test(url)
    }

    function __copy(record) {
        var copy = {}
        for (var key in record)
            copy[key] = record[key]
        return copy
    }

    function __applyTheme() {
        Theme.platform = Qt.platform.os === "wasm" ? "wasm" : __qtPlatformName()
        Theme.colors.statusBarStyle = Theme.colors.statusBarStyleWhite
        if (Theme.isAndroid)
            Theme.colors.statusBarOpacity = 0.35
        Theme.colors.tintColor = "#fff"
        Theme.colors.dividerColor = "#424242"
        Theme.colors.textColor = "#fff"
        Theme.colors.secondaryTextColor = "#a1a0a5"
        Theme.colors.backgroundColor = "#3a3a3a"
        Theme.colors.secondaryBackgroundColor = "#303030"
        Theme.navigationBar.backgroundColor = Qt.binding(function () {
            return Theme.isWasm || Theme.isDesktop ? Theme.secondaryBackgroundColor : "#424242"
        })
        Theme.navigationBar.itemColor = Qt.binding(function () { return Theme.textColor })
        Theme.navigationBar.titleColor = Qt.binding(function () { return Theme.textColor })
        Theme.navigationBar.titleAlignLeft = Qt.binding(function () {
            return Theme.isAndroid || Theme.isDesktop
        })
        Theme.navigationBar.dividerColor = Qt.binding(function () {
            return Theme.isWasm || Theme.isDesktop ? "transparent" : Theme.dividerColor
        })
        Theme.appButton.backgroundColor = Theme.backgroundColor
        Theme.appButton.backgroundColorPressed = Qt.darker(Theme.backgroundColor, 1.05)
        Theme.appButton.horizontalMargin = 3
        Theme.appButton.horizontalPadding = 10
        Theme.listItem.backgroundColor = Theme.backgroundColor
        Theme.listItem.selectedBackgroundColor = Qt.lighter(Theme.backgroundColor, 1.1)
        Theme.listSection.backgroundColor = Theme.secondaryBackgroundColor
        Theme.listSection.textColor = Theme.secondaryTextColor
        Theme.listSection.textBottomMargin = 5
        Theme.listSection.showDividers = true
        Theme.navigationAppDrawer.desktopBaseColor = "#424242"
        Theme.navigationAppDrawer.desktopBaseTextColor = Theme.textColor
        Theme.navigationAppDrawer.activeTextColor = Theme.tintColor
        Theme.navigationAppDrawer.textColor = "#9c9c9c"
        Theme.navigationTabBar.height = Theme.isAndroid ? 55 : 50
        Theme.navigationTabBar.backgroundColor = "#424242"
        Theme.navigationTabBar.dividerColor = Theme.dividerColor
        Theme.navigationTabBar.titleOffColor = "#9c9c9c"
        Theme.navigationTabBar.textSize = 10
        Theme.navigationTabBar.showOnlySelectedLabel = false
    }

    // The operating system name of the Qt platform, in the theme's naming.
    function __qtPlatformName() {
        var os = Qt.platform.os
        return os === "osx" || os === "ios" || os === "android" || os === "windows" ? os
                                                                                    : "linux"
    }
}
