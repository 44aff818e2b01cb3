import QtQuick 2.12
import QtQuick.Controls 2.12 as QC2
import Zento 3.0
import "Usage.js" as Usage

// One client's page: the tool bar of its actions and switches, its log, and the log's search
// bar. The log is refreshed at most four times a second, following its end when the view was
// there.
FocusScope {
    id: page

    property var manager: null
    property var tracking: null
    property string udid: ""
    property string name: ""
    property bool isMobileClient: false
    property bool running: false
    property bool advancedMode: false
    property string webClientUrl: ""
    // The setting that holds the web client's host, while that setting is empty.
    property string webClientMissingSetting: ""

    readonly property bool isDesktopClient: udid === "OrvixLiveClientDesktop"
    readonly property bool isWebClient: udid === "ZentoLiveClientWeb"
    readonly property bool isLocalClient: isDesktopClient || isWebClient
    // The switches are re-read whenever the manager reports a change of its clients.
    readonly property bool onTop: switchValue("isOnTop")
    readonly property bool sendLogs: switchValue("isSendLogsEnabled")
    readonly property bool autoClear: switchValue("isAutoClearEnabled")
    readonly property bool hotReload: switchValue("isHotReloadEnabled")
    readonly property alias logView: logView
    readonly property alias searchBar: searchBar
    readonly property alias logRefresh: logRefresh
    readonly property var logFlickable: logScroll.contentItem

    function switchValue(getter) {
        if (!manager)
            return false
        manager.clients
        return manager[getter](udid)
    }

    function track(name, properties) {
        Usage.send(tracking, name, properties)
    }

    // Set when the log was cleared: the next refresh shows the end of what came since.
    property bool followEnd: false

    // Puts the client's log into the view. It shows the newest lines after a clear and while
    // the user has not scrolled away from the end; otherwise it stays where the user left it.
    function refreshLog() {
        var flickable = logScroll.contentItem
        var atEnd = followEnd
                || flickable.contentY >= flickable.contentHeight - flickable.height - 20
        followEnd = false
        var position = flickable.contentY
        logView.text = manager ? manager.clientLog(udid) : ""
        // Past this the view shows nothing of the log.
        var end = Math.max(0, flickable.contentHeight - flickable.height)
        if (logView.length === 0)
            flickable.contentY = 0
        else if (atEnd)
            flickable.contentY = end
        else
            flickable.contentY = Math.min(position, end)
        if (searchBar.opened)
            searchBar.update()
    }

    // Scrolls the log so that a rectangle of the text shows.
    function ensureVisible(rect) {
        var flickable = logScroll.contentItem
        if (rect.y < flickable.contentY)
            flickable.contentY = rect.y
        else if (rect.y + rect.height > flickable.contentY + flickable.height)
            flickable.contentY = rect.y + rect.height - flickable.height
    }

    function openSearch() {
        var selection = logView.selectedText
        if (selection.length > 0)
            searchBar.open(selection, logView.selectionStart)
        else
            searchBar.open()
    }

    function startClient() {
        if (isDesktopClient) {
            track("LS: Click Start Local Client")
            manager.startLocalClient()
        } else {
            track("LS: Click Start Web Client")
            console.log("Starting Zento Web Live Client at " + webClientUrl)
            manager.startWebClient(webClientUrl)
        }
    }

    function stopClient() {
        if (isDesktopClient) {
            track("LS: Click Stop Local Client")
            manager.stopLocalClient()
        } else {
            track("LS: Click Stop Web Client")
            manager.stopWebClient()
        }
    }

    Component.onCompleted: refreshLog()

    // Setting the whole log for every line stalls the window: new lines show when this fires.
    // It is not restarted by further lines.
    Timer {
        id: logRefresh
        interval: 250
        onTriggered: page.refreshLog()
    }

    Connections {
        target: page.manager
        ignoreUnknownSignals: true
        function onLogChanged(changedUdid) {
            if (changedUdid === page.udid && !logRefresh.running)
                logRefresh.start()
        }
        function onLogCleared(clearedUdid) {
            if (clearedUdid === page.udid)
                page.followEnd = true
        }
    }

    Shortcut {
        sequence: StandardKey.Find
        enabled: page.visible
        onActivated: page.openSearch()
    }

    Keys.onUpPressed: searchBar.opened ? searchBar.previous() : (event.accepted = false)
    Keys.onDownPressed: searchBar.opened ? searchBar.next() : (event.accepted = false)
    Keys.onEscapePressed: searchBar.opened ? searchBar.close() : (event.accepted = false)

    Rectangle {
        id: toolBar
        objectName: "toolBar"
        width: parent.width
        height: Config.toolBarHeight
        color: Config.secondBackgroundColor
        z: 1

        // The buttons share a narrow window instead of running into each other.
        readonly property real buttonWidth: {
            var count = 0
            var fixed = 0
            var rows = [leftGroup, rightGroup]
            for (var r = 0; r < rows.length; ++r) {
                var children = rows[r].children
                for (var i = 0; i < children.length; ++i) {
                    if (!children[i].visible)
                        continue
                    if (children[i].isToolBarButton)
                        ++count
                    else
                        fixed += children[i].width
                    fixed += rows[r].spacing
                }
            }
            if (count === 0)
                return Config.toolBarButtonWidth
            return Math.min(Config.toolBarButtonWidth, Math.floor((width - fixed) / count))
        }

        Row {
            id: leftGroup
            anchors.left: parent.left
            height: parent.height
            spacing: Config.toolBarButtonSpacing
            readonly property real buttonWidth: toolBar.buttonWidth

            ToolBarButton {
                objectName: "startButton"
                visible: page.isLocalClient && !page.running
                text: "Start"
                icon: IconType.play
                iconColor: Config.greenColor
                missingSetting: page.isWebClient ? page.webClientMissingSetting : ""
                onClicked: page.startClient()
            }
            ToolBarButton {
                objectName: "stopButton"
                visible: page.isLocalClient && page.running
                text: "Stop"
                icon: IconType.stop
                iconColor: Config.redColor
                onClicked: page.stopClient()
            }
            ToolBarButton {
                objectName: "disconnectButton"
                visible: !page.isLocalClient
                enabled: page.running
                text: "Disconnect"
                icon: IconType.remove
                iconColor: Config.redColor
                onClicked: {
                    page.track("LS: Click Disconnect Client", { "deviceModel": page.name })
                    page.manager.disconnectClient(page.udid)
                }
            }
            ToolBarButton {
                objectName: "removeButton"
                visible: !page.isLocalClient
                text: "Remove"
                icon: IconType.trash
                onClicked: {
                    page.track("LS: Click Remove Client", { "deviceModel": page.name })
                    page.manager.removeClient(page.udid)
                }
            }
        }

        Row {
            id: rightGroup
            anchors.right: parent.right
            height: parent.height
            spacing: Config.toolBarButtonSpacing
            readonly property real buttonWidth: toolBar.buttonWidth

            ToolBarButton {
                objectName: "autoStartButton"
                visible: page.isDesktopClient
                toggle: true
                checked: page.manager ? page.manager.autoStartClient : false
                text: "Auto Start"
                icon: IconType.refresh
                onClicked: {
                    var old = page.manager.autoStartClient
                    page.track("LS: Click Client Auto Start", { "oldAutoStart": old })
                    page.manager.autoStartClient = !old
                }
            }
            ToolBarDivider { visible: page.isDesktopClient }
            ToolBarButton {
                objectName: "onTopButton"
                visible: !page.isMobileClient && !page.isWebClient
                enabled: !page.isMobileClient
                toggle: true
                checked: page.onTop
                text: "Stay on top"
                icon: IconType.thumbtack
                onClicked: {
                    page.track("LS: Click Client Stay On Top", { "oldOnTop": page.onTop })
                    page.manager.toggleOnTop(page.udid)
                }
            }
            ToolBarButton {
                objectName: "sendLogsButton"
                visible: page.advancedMode
                toggle: true
                checked: page.sendLogs
                text: "Send Logs"
                icon: IconType.print_
                onClicked: {
                    page.track("LS: Click SendLogs Button", { "oldEnableSendLogs": page.sendLogs })
                    page.manager.toggleEnableSendLogs(page.udid)
                }
            }
            ToolBarButton {
                objectName: "autoClearButton"
                visible: page.advancedMode
                toggle: true
                checked: page.autoClear
                text: "Auto Clear"
                icon: IconType.recycle
                onClicked: {
                    page.track("LS: Click AutoClear Button",
                               { "oldEnableAutoClear": page.autoClear })
                    page.manager.toggleEnableAutoClear(page.udid)
                }
            }
            ToolBarButton {
                objectName: "hotReloadButton"
                toggle: true
                checked: page.hotReload
                text: "Hot Reload"
                icon: IconType.flash
                onClicked: {
                    page.track("LS: Click HotReload Button",
                               { "oldEnableHotReload": page.hotReload })
                    page.manager.toggleEnableHotReload(page.udid)
                }
            }
            ToolBarDivider {}
            ToolBarButton {
                objectName: "clearCacheButton"
                visible: page.advancedMode
                enabled: page.running
                text: "Clear Cache"
                icon: IconType.database
                onClicked: {
                    page.track("LS: Click Clear Cache Button")
                    page.manager.triggerClearCache(page.udid)
                }
            }
            ToolBarButton {
                objectName: "fullReloadButton"
                enabled: page.running
                text: "Full Reload"
                icon: IconType.refresh
                onClicked: {
                    page.track("LS: Click Full Reload Button",
                               { "hotReloadEnabled": page.hotReload })
                    page.manager.triggerFullReload(page.udid)
                }
            }
            ToolBarButton {
                objectName: "clearLogButton"
                text: "Clear Log"
                icon: IconType.eraser
                onClicked: {
                    page.track("LS: Click Clear Log", { "deviceModel": page.name })
                    page.manager.clearLog(page.udid)
                }
            }
        }

        // The shadow under the tool bar.
        Rectangle {
            anchors.top: parent.bottom
            width: parent.width
            height: Config.toolBarShadowHeight
            gradient: Gradient {
                GradientStop { position: 0; color: "#40000000" }
                GradientStop { position: 1; color: "#00000000" }
            }
        }
    }

    QC2.ScrollView {
        id: logScroll
        anchors.top: toolBar.bottom
        anchors.bottom: searchBar.top
        width: parent.width
        clip: true
        QC2.ScrollBar.vertical.policy: QC2.ScrollBar.AlwaysOn
        QC2.ScrollBar.horizontal.policy: QC2.ScrollBar.AlwaysOff

        QC2.TextArea {
            id: logView
            objectName: "logView"
            readOnly: true
            selectByMouse: true
            persistentSelection: true
            textFormat: TextEdit.RichText
            wrapMode: TextEdit.WrapAnywhere
            font.pixelSize: Config.logTextSize
            padding: 10
            color: Config.textColor
            selectionColor: "#fff"
            selectedTextColor: "#000"
            background: null
            onCursorRectangleChanged: if (activeFocus) page.ensureVisible(cursorRectangle)
        }
    }

    CustomSearchBar {
        id: searchBar
        objectName: "searchBar"
        width: parent.width
        y: opened ? page.height - height : page.height
        textView: logView
        onMatchSelected: page.ensureVisible(logView.positionToRectangle(start))
        onClosed: page.forceActiveFocus()
    }
}
