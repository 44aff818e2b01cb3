import QtQuick 2.12
import OrvixApps 1.0
import "MultiplayerViewLogic.js" as Logic

// The conversations: the other user's name, the time (today) or date of the last message and
// the unread count; tapping one opens the chat. On desktop platforms the list refreshes every
// 6000 ms while it shows, never with two refreshes under way.
Item {
    id: inboxScreen

    property var view
    readonly property var network: view ? view.gameNetworkItem : null
    readonly property var entries: network && network.inboxEntries ? network.inboxEntries : []
    readonly property bool desktop: ["linux", "windows", "osx"].indexOf(Qt.platform.os) >= 0
    property bool refreshPending: false

    onVisibleChanged: {
        if (visible)
            refresh()
    }

    function refresh() {
        if (!network || refreshPending)
            return
        refreshPending = true
        network.api.inbox(Logic.ifAlive(inboxScreen, function () { inboxScreen.refreshPending = false }))
    }

    // The other user of a conversation as {id, name}.
    function otherUser(entry) {
        var user = entry.user || entry.other_user
        if (user)
            return {id: Logic.userId(user), name: Logic.userName(user)}
        var last = entry.last_message || {}
        var id = Number(last.sender_id) === view.localUserId ? Number(last.receiver_id)
                                                              : Number(last.sender_id)
        return {id: id || 0, name: Logic.text(entry.sender_name) || "Player " + (id || 0)}
    }

    function detail(entry) {
        var last = entry.last_message || {}
        var pretty = Logic.prettyDateAndTime(last.timestamp || entry.timestamp)
        if (!pretty.date)
            pretty = Logic.prettyDateAndTime(last.created_at)
        var text = pretty.date === "Today" ? pretty.time : pretty.date
        var unread = Number(entry.unread_count || entry.unread || 0)
        if (unread > 0)
            text += "\n" + qsTr("%n unread", "", unread)
        return text
    }

    Timer {
        interval: 6000
        repeat: true
        running: inboxScreen.visible && inboxScreen.desktop
        onTriggered: inboxScreen.refresh()
    }

    ListView {
        objectName: "inboxList"
        anchors.fill: parent
        clip: true
        model: inboxScreen.entries

        delegate: UserRow {
            readonly property var other: inboxScreen.otherUser(modelData)
            view: inboxScreen.view
            name: other.name
            detail: inboxScreen.detail(modelData)
            onClicked: inboxScreen.view.showChat(other.id, other.name)
        }
    }
}
