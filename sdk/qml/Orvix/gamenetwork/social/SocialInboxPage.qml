import QtQuick 2.12
import OrvixApps 1.0
import "socialdates.js" as Dates
import "socialusers.js" as Users

// The conversations of the local user, newest first: the other user, the time (today) or date
// of the last message and the number of unread messages. A tap opens the chat; the plus button
// opens the user search.
SocialPage {
    id: inboxPage

    // While the page is shown on a desktop platform, the inbox is reloaded at this interval.
    property int refreshInterval: 6000
    readonly property bool polling: pollTimer.running
    readonly property bool refreshPending: __pending
    readonly property var inboxEntries: gameNetworkItem && gameNetworkItem.inboxEntries
                                        ? gameNetworkItem.inboxEntries : []
    readonly property alias listView: list

    property bool __pending: false
    property var __lifetime: ({alive: true})

    signal inboxItemPressed(var user, var data)

    title: qsTr("Inbox")

    rightBarItem: IconButtonBarItem {
        objectName: "inboxNewMessageButton"
        icon: IconType.plus
        onClicked: if (inboxPage.socialViewItem)
                       inboxPage.socialViewItem.pushNewMessagePage(inboxPage.navigationStack)
    }

    AppListView {
        id: list
        anchors.fill: parent
        model: inboxPage.inboxEntries
        delegate: inboxPage.socialViewItem ? inboxPage.socialViewItem.inboxUserDelegate : null
        emptyText: qsTr("No messages yet")
    }

    Timer {
        id: pollTimer
        interval: Math.max(250, inboxPage.refreshInterval)
        repeat: true
        running: Theme.isDesktop && inboxPage.__stackShown && inboxPage.refreshInterval > 0
        // A refresh still unanswered is not doubled.
        onTriggered: if (!inboxPage.__pending) inboxPage.refreshInbox()
    }

    on__StackShownChanged: {
        __register()
        if (__stackShown)
            refreshInbox()
    }

    Component.onDestruction: {
        __lifetime.alive = false
        if (socialViewItem && socialViewItem.__visibleInboxPage === inboxPage)
            socialViewItem.__visibleInboxPage = null
    }

    function __register() {
        if (!socialViewItem)
            return
        if (__stackShown)
            socialViewItem.__visibleInboxPage = inboxPage
        else if (socialViewItem.__visibleInboxPage === inboxPage)
            socialViewItem.__visibleInboxPage = null
    }

    // Asks the service for the inbox; the game network keeps the answer in its inboxEntries.
    function refreshInbox() {
        if (!gameNetworkItem)
            return
        __pending = true
        var life = __lifetime
        gameNetworkItem.api.inbox(function () {
            if (life.alive)
                __pending = false
        })
    }

    function initializeSocialUserDelegate(socialUser, data) {
        Users.fill(socialUser, data)
    }

    function __lastMessage(data) {
        return data && data.last_message && typeof data.last_message === "object" ? data.last_message : {}
    }

    function __unreadCount(data) {
        var count = data ? (data.unread_count !== undefined ? data.unread_count : data.unread) : 0
        return typeof count === "number" ? count : 0
    }

    function __decorateSocialUserDelegate(delegate, data) {
        var last = __lastMessage(data)
        var stamp = last.timestamp !== undefined ? last.timestamp : last.created_at
        var pretty = Dates.prettyDateAndTime(stamp)
        var today = Dates.prettyDateAndTime(new Date()).date
        var when = pretty.date === today ? pretty.time : pretty.date
        var unread = __unreadCount(data)
        delegate.text = delegate.socialUser.name
        delegate.detailText = when + (unread > 0 ? qsTr("\n%n unread", "", unread) : "")
        delegate.highlighted = unread > 0
    }

    function __socialUserDelegateSelected(socialUser, data) {
        inboxItemPressed(socialUser, data)
        if (socialViewItem)
            socialViewItem.pushChatPage(data, navigationStack)
    }
}
