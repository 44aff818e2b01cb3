import QtQuick 2.12
import OrvixApps 1.0
import ".." as GameNetworkTypes
import "socialchat.js" as Chat
import "socialusers.js" as Users

// The chat with one other user: the messages of both, oldest first, with time and date
// headings, actions on invites and friend requests, and a text field to send a message.
// Messages are shown as plain text.
SocialPage {
    id: chatPage

    // The other user: a user object, a service user record or row, or a user id.
    property var gameNetworkUser: null
    readonly property int userId: otherUser.userId
    // The page is visible and reloads on push notifications from its user.
    readonly property bool canHandlePush: __stackShown
    property int refreshInterval: 6000
    readonly property bool polling: pollTimer.running
    readonly property var chatMessages: __cachedMessages.concat(__tempMessages)
    readonly property alias messageList: listView
    readonly property alias inputField: textField

    property var __cachedMessages: []
    property var __tempMessages: []
    property int __nextLocalId: 1
    property bool __scrollToEnd: false
    // Shared with the request callbacks, which may answer after the page is gone.
    property var __lifetime: ({alive: true})

    signal actionPressed(var action, var data)

    title: otherUser.userId ? otherUser.name : ""

    rightBarItem: NavigationBarItem {
        contentWidth: titleImage.width + Theme.dp(8)
        SocialUserImage {
            id: titleImage
            objectName: "chatTitleUserImage"
            anchors.centerIn: parent
            width: Theme.dp(32)
            height: Theme.dp(32)
            source: otherUser.profileImageUrl
            gameNetworkItem: chatPage.gameNetworkItem
            onClicked: if (chatPage.socialViewItem)
                           chatPage.socialViewItem.pushProfilePage(chatPage.__userCopy(),
                                                                   chatPage.navigationStack)
        }
    }

    GameNetworkTypes.GameNetworkUser {
        id: otherUser
    }

    AppListView {
        id: listView
        // In place of the list's own filling of the page.
        anchors.fill: undefined
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: inputBar.top
        model: chatPage.chatMessages
        spacing: Theme.dp(4)
        clip: true
        delegate: messageBubble
        onCountChanged: if (chatPage.__scrollToEnd) positionViewAtEnd()
    }

    Component {
        id: messageBubble

        Item {
            id: bubbleRow
            readonly property var message: modelData
            readonly property bool own: message.author === "me"
            width: ListView.view ? ListView.view.width : 0
            height: headingColumn.height + bubble.height + Theme.dp(4)

            Column {
                id: headingColumn
                width: parent.width
                AppText {
                    width: parent.width
                    visible: text !== ""
                    horizontalAlignment: Text.AlignHCenter
                    text: bubbleRow.message.date
                    textFormat: Text.PlainText
                    fontSize: 12
                    color: chatPage.__bodyLightColor
                }
                AppText {
                    width: parent.width
                    visible: text !== ""
                    horizontalAlignment: Text.AlignHCenter
                    text: bubbleRow.message.time
                    textFormat: Text.PlainText
                    fontSize: 12
                    color: chatPage.__bodyLightColor
                }
            }

            Rectangle {
                id: bubble
                objectName: "messageBubble"
                anchors.top: headingColumn.bottom
                anchors.right: bubbleRow.own ? parent.right : undefined
                anchors.left: bubbleRow.own ? undefined : parent.left
                anchors.margins: Theme.dp(8)
                width: Math.min(bubbleRow.width * 0.75,
                                Math.max(messageText.implicitWidth, actionRow.implicitWidth)
                                + Theme.dp(20))
                height: messageText.height + (actionRow.visible ? actionRow.height : 0) + Theme.dp(16)
                radius: Theme.dp(10)
                color: bubbleRow.own ? chatPage.__tintColor : "#eeeeee"
                opacity: bubbleRow.message.approved ? 1 : 0.6

                AppText {
                    id: messageText
                    objectName: "messageText"
                    x: Theme.dp(10)
                    y: Theme.dp(8)
                    width: parent.width - Theme.dp(20)
                    text: bubbleRow.message.text
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: bubbleRow.own ? "white" : chatPage.__bodyColor
                }

                Row {
                    id: actionRow
                    anchors.top: messageText.bottom
                    anchors.left: messageText.left
                    visible: bubbleRow.message.actions && bubbleRow.message.actions.length > 0
                    Repeater {
                        model: bubbleRow.message.actions
                        SocialActionButton {
                            objectName: "messageAction"
                            text: modelData.name
                            color: bubbleRow.own ? "white" : chatPage.__tintColor
                            onClicked: chatPage.__actionClicked(modelData)
                        }
                    }
                }
            }
        }
    }

    Rectangle {
        id: inputBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: Theme.dp(52)
        color: chatPage.__separatorColor

        AppTextField {
            id: textField
            objectName: "chatTextField"
            anchors.left: parent.left
            anchors.right: sendButton.left
            anchors.verticalCenter: parent.verticalCenter
            anchors.leftMargin: Theme.dp(8)
            placeholderText: qsTr("Message")
            onAccepted: chatPage.sendMessage(text)
        }

        IconButton {
            id: sendButton
            objectName: "chatSendButton"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.rightMargin: Theme.dp(8)
            icon: IconType.send
            color: chatPage.__tintColor
            onClicked: chatPage.sendMessage(textField.text)
        }
    }

    Timer {
        id: pollTimer
        interval: Math.max(250, chatPage.refreshInterval)
        repeat: true
        running: Theme.isDesktop && chatPage.__stackShown && chatPage.refreshInterval > 0
        onTriggered: chatPage.refreshMessages()
    }

    on__StackShownChanged: {
        __registerForPush()
        if (__stackShown) {
            __showCache()
            refreshMessages(true)
        }
    }

    Component.onCompleted: {
        Users.fill(otherUser, gameNetworkUser)
        __showCache()
    }

    Component.onDestruction: {
        __lifetime.alive = false
        if (socialViewItem && socialViewItem.__pushChatPage === chatPage)
            socialViewItem.__pushChatPage = null
    }

    function __registerForPush() {
        if (!socialViewItem)
            return
        if (__stackShown)
            socialViewItem.__pushChatPage = chatPage
        else if (socialViewItem.__pushChatPage === chatPage)
            socialViewItem.__pushChatPage = null
    }

    function __cacheKey() {
        return socialViewItem ? socialViewItem.getChatCacheKey(userId) : ""
    }

    function __readCache(name) {
        return socialViewItem ? socialViewItem.readCacheProperty(__cacheKey(), name) : undefined
    }

    function __storeCache(name, value) {
        if (socialViewItem)
            socialViewItem.storeCacheProperty(__cacheKey(), name, value)
    }

    function __showCache() {
        var cached = __readCache("cachedMessages")
        var temporary = __readCache("tempMessages")
        __cachedMessages = cached ? cached : []
        __tempMessages = temporary ? temporary : []
    }

    function __userCopy() {
        return {id: otherUser.userId, screen_name: otherUser.nickName,
            profile_picture: otherUser.profileImageUrl, locale: otherUser.locale,
            data: otherUser.customData}
    }

    // Loads the messages with the user unless a load is running; `scrollToEnd` scrolls to the
    // newest message when they arrive.
    function refreshMessages(scrollToEnd) {
        if (!gameNetworkItem || !userId || __readCache("currentlyLoading") === true)
            return
        __storeCache("currentlyLoading", true)
        var life = __lifetime
        gameNetworkItem.api.getMessagesWithUser(userId, function (request, response) {
            if (!life.alive)
                return
            __storeCache("currentlyLoading", false)
            if (response.status === "success")
                __received(Array.isArray(response.data) ? response.data : [], !!scrollToEnd)
        })
    }

    function __received(messages, scrollToEnd) {
        var me = __localUserId()
        var processed = Chat.processMessages(messages, {
            localUserId: me, otherUserId: userId, otherUserName: __otherName(),
            lateJoinEnabled: !!(multiplayerItem && multiplayerItem.enableLateJoin),
            now: new Date()})
        var temporary = Chat.remainingTemporary(__readCache("tempMessages") || [], messages, me)
        __storeCache("cachedMessages", processed)
        __storeCache("tempMessages", temporary)
        if (temporary.length === 0)
            __storeCache("lastValidMessageId", Chat.newestMessageId(messages))
        __scrollToEnd = scrollToEnd
        __cachedMessages = processed
        __tempMessages = temporary
        if (scrollToEnd)
            listView.positionViewAtEnd()
        if (Chat.anyUnread(messages, me))
            gameNetworkItem.api.markMessagesRead(userId)
    }

    // Sends a text message; an empty text, or a chat that has not loaded yet, sends nothing.
    function sendMessage(text) {
        var lastValid = __readCache("lastValidMessageId")
        if (!text || String(text).trim() === "" || lastValid === undefined || !gameNetworkItem)
            return false
        textField.text = ""
        Qt.inputMethod.hide()
        var localId = "local-" + __nextLocalId++
        var temporary = (__readCache("tempMessages") || []).concat(
                    [Chat.temporaryMessage(localId, text, new Date())])
        __storeCache("tempMessages", temporary)
        __tempMessages = temporary
        listView.positionViewAtEnd()
        var life = __lifetime
        gameNetworkItem.api.sendTextMessage([userId], String(text), function (request, response) {
            if (life.alive)
                __sendAnswered(localId, response)
        })
        return true
    }

    // The temporary message takes the service's id, or goes when the send failed.
    function __sendAnswered(localId, response) {
        var current = __readCache("tempMessages") || []
        var serverId = response.status === "success" && response.data ? response.data.id : undefined
        var updated = serverId !== undefined ? Chat.confirmTemporary(current, localId, serverId)
                                             : Chat.removeTemporary(current, localId)
        __storeCache("tempMessages", updated)
        __tempMessages = updated
    }

    function __otherName() {
        return otherUser.name
    }

    function __actionClicked(action) {
        actionPressed(action.type, action.param)
        refreshMessages()
    }
}
