import QtQuick 2.12
import QtQuick.Controls 2.12
import QtQuick.Controls.Material 2.12
import QtQuick.Layouts 1.12
import QtQuick.Window 2.12

// The live server's window: one tab per known client with its log, and the approval of new
// devices. clientManager holds the state; this file only shows it.
ApplicationWindow {
    id: window
    objectName: "liveServerWindow"
    width: 760
    height: 480
    minimumWidth: 670
    minimumHeight: 300
    visible: true
    title: "Zento Live Server - " + server.projectName
    color: "#424242"
    Material.theme: Material.Dark
    Material.accent: "#01a9e2"

    readonly property var clients: clientManager.clients
    readonly property var current: clients[clientManager.currentIndex]
    readonly property string currentUdid: current ? current.udid : ""

    // Puts the selected client's log into the view, following its end when the view was there.
    function refreshLog() {
        var flickable = logScroll.contentItem
        var atEnd = flickable.contentY >= flickable.contentHeight - flickable.height - 20
        var position = flickable.contentY
        logView.text = clientManager.clientLog(currentUdid)
        if (logView.length === 0)
            flickable.contentY = 0
        else if (atEnd && flickable.contentHeight > flickable.height)
            flickable.contentY = flickable.contentHeight - flickable.height
        else
            flickable.contentY = position
    }

    onCurrentUdidChanged: refreshLog()
    Component.onCompleted: refreshLog()

    // New lines show at most four times a second: setting the whole log for every line stalls
    // the window. The timer is not restarted by further lines.
    Timer {
        id: logRefresh
        objectName: "logRefresh"
        interval: 250
        onTriggered: window.refreshLog()
    }

    Connections {
        target: clientManager
        function onLogChanged(udid) {
            if (udid === window.currentUdid && !logRefresh.running)
                logRefresh.start()
        }
    }

    header: ToolBar {
        Material.background: "#303030"
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            Label {
                text: server.projectName
                font.bold: true
                font.pixelSize: 15
            }
            Label {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignRight
                opacity: 0.7
                text: "WebSocket port " + server.liveServerPort()
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        TabBar {
            id: tabs
            Layout.fillWidth: true
            currentIndex: clientManager.currentIndex
            onCurrentIndexChanged: clientManager.changeActiveClient(currentIndex)
            Repeater {
                model: window.clients
                TabButton {
                    width: 160
                    text: (modelData.running ? "\u25cf " : "\u25cb ") + modelData.displayName
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 8
            spacing: 8
            visible: !!window.current
            Button {
                visible: window.current && window.current.udid === "OrvixLiveClientDesktop"
                text: window.current && window.current.running ? "Stop" : "Start"
                onClicked: window.current.running ? clientManager.stopLocalClient()
                                                  : clientManager.startLocalClient()
            }
            Button {
                text: "Full Reload"
                enabled: window.current && window.current.running
                onClicked: clientManager.triggerFullReload(window.current.udid)
            }
            Button {
                text: "Clear Log"
                onClicked: clientManager.clearLog(window.current.udid)
            }
            Item { Layout.fillWidth: true }
        }

        ScrollView {
            id: logScroll
            Layout.fillWidth: true
            Layout.fillHeight: true
            TextArea {
                id: logView
                objectName: "logView"
                readOnly: true
                selectByMouse: true
                textFormat: TextEdit.RichText
                wrapMode: TextEdit.WrapAnywhere
                font.pixelSize: 12
                padding: 10
                color: "#fff"
            }
        }
    }

    // Approval of a new device, or the notice for an outdated one.
    Rectangle {
        anchors.fill: parent
        visible: clientManager.pendingRequest.kind !== undefined
        color: "#fff"
        Column {
            anchors.centerIn: parent
            spacing: 16
            width: parent.width * 0.7
            Label {
                color: "#222"
                text: "New connection request:"
            }
            Label {
                color: "#222"
                font.bold: true
                text: clientManager.pendingRequest.name || ""
            }
            Label {
                visible: clientManager.pendingRequest.kind === "outdated"
                color: "#222"
                textFormat: Text.RichText
                text: "<strong>Incompatible version!</strong><br>Please update the Zento Live app "
                      + "on your mobile device!"
            }
            Row {
                spacing: 12
                Button {
                    visible: clientManager.pendingRequest.kind !== "outdated"
                    text: "Accept"
                    onClicked: clientManager.acceptPendingRequest()
                }
                Button {
                    text: clientManager.pendingRequest.kind === "outdated" ? "Ok" : "Don't Connect"
                    onClicked: clientManager.declinePendingRequest()
                }
            }
        }
    }
}
