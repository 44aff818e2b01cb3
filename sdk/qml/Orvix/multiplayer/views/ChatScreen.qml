import QtQuick 2.12
import OrvixApps 1.0
import "MultiplayerViewLogic.js" as Logic
import "../../gamenetwork/social/socialchat.js" as Chat

// The chat with one user: the messages with date headings and their actions ("Play" joins the
// invitation's room, "Accept" confirms a friend request), a text field and "Send". A sent text
// shows at once as a temporary message: the service's answer approves it, a failure removes
// exactly that message. Texts of other players are plain text.
Item {
    id: chatScreen

    property var view
    readonly property var network: view ? view.gameNetworkItem : null
    readonly property var multiplayer: view ? view.multiplayerItem : null
    readonly property bool desktop: ["linux", "windows", "osx"].indexOf(Qt.platform.os) >= 0
    property int userId: 0
    property string userName: ""
    // The rows of the last load and the temporary messages not yet in them.
    property var messages: []
    property var tempMessages: []
    property bool loaded: false
    property bool loading: false
    readonly property var rows: messages.concat(tempMessages)
    property int __nextTempId: 1
    property int __generation: 0

    onVisibleChanged: {
        if (visible)
            refresh()
    }

    // Another user's chat starts empty; the multiplayer component may set `userId` directly.
    onUserIdChanged: {
        messages = []
        tempMessages = []
        loaded = false
        loading = false
        ++__generation
        if (visible)
            refresh()
    }

    function open(newUserId, newUserName) {
        userName = newUserName
        if (newUserId !== userId)
            userId = newUserId
        else if (visible)
            refresh()
    }

    function refresh() {
        if (!network || userId <= 0 || loading)
            return
        loading = true
        var generation = __generation
        network.api.getMessagesWithUser(userId, Logic.ifAlive(chatScreen, function (request, response) {
            if (generation !== chatScreen.__generation)
                return
            chatScreen.loading = false
            if (!response || response.status !== "success")
                return
            chatScreen.__received(Array.isArray(response.data) ? response.data : [])
        }))
    }

    // The messages are those of the social views' chat: only the ones between the two users,
    // the local user's own among them.
    function __received(list) {
        var name = userName
        if (!name) {
            for (var k = 0; k < list.length; ++k) {
                if (Number(list[k].sender_id) === userId && list[k].sender_name)
                    name = Logic.text(list[k].sender_name)
            }
        }
        var me = view.localUserId
        messages = Chat.processMessages(list, {localUserId: me, otherUserId: userId,
                                               otherUserName: name || "Player " + userId,
                                               lateJoinEnabled: !!multiplayer && !!multiplayer.enableLateJoin,
                                               playWithInvitation: true, now: new Date()})
        tempMessages = Chat.remainingTemporary(tempMessages, list, me)
        loaded = true
        if (Chat.anyUnread(list, me))
            network.api.markMessagesRead(userId)
        messageList.positionViewAtEnd()
    }

    function send(text) {
        text = Logic.text(text)
        if (!network || text.trim() === "" || !loaded)
            return false
        input.text = ""
        Qt.inputMethod.hide()
        var tempId = "temp-" + __nextTempId++
        tempMessages = tempMessages.concat([Chat.temporaryMessage(tempId, text, new Date())])
        messageList.positionViewAtEnd()
        var generation = __generation
        network.api.sendTextMessage([userId], text, Logic.ifAlive(chatScreen, function (request, response) {
            if (generation !== chatScreen.__generation)
                return
            var ok = response && response.status === "success" && response.data
            chatScreen.tempMessages = ok ? Chat.confirmTemporary(chatScreen.tempMessages, tempId, response.data.id)
                                         : Chat.removeTemporary(chatScreen.tempMessages, tempId)
        }))
        return true
    }

    function runAction(action) {
        if (action.type === "confirm") {
            network.sendFriendResponse(Number(action.param), Logic.ifAlive(chatScreen, function () { chatScreen.refresh() }))
            return
        }
        if (action.type === "play")
            view.acceptInvitation(action.param)
        refresh()
    }

    Timer {
        interval: 6000
        repeat: true
        running: chatScreen.visible && chatScreen.desktop
        onTriggered: chatScreen.refresh()
    }

    Text {
        id: partnerName
        objectName: "chatPartnerName"
        x: 16
        width: parent.width - 32
        height: 32
        verticalAlignment: Text.AlignVCenter
        text: chatScreen.userName
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.pixelSize: 16
        font.bold: true
        color: chatScreen.view ? chatScreen.view.bodyColor : "#484848"
    }

    ListView {
        id: messageList
        objectName: "messageList"
        anchors.top: partnerName.bottom
        anchors.bottom: inputRow.top
        width: parent.width
        clip: true
        spacing: 6
        model: chatScreen.rows

        delegate: Column {
            width: messageList.width
            spacing: 2

            Text {
                width: parent.width
                visible: modelData.time !== "" || modelData.date !== ""
                text: modelData.date ? modelData.date + " " + modelData.time : modelData.time
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: 12
                color: chatScreen.view ? chatScreen.view.bodyLightColor : "#9a9a9a"
            }

            Rectangle {
                readonly property bool mine: modelData.author === "me"
                x: mine ? parent.width - width - 12 : 12
                width: Math.min(parent.width * 0.75, bubbleText.implicitWidth + 20)
                height: bubbleText.implicitHeight + actionRow.height + 12
                radius: 8
                color: mine ? (chatScreen.view ? chatScreen.view.tintLightColor : "#f05352")
                            : (chatScreen.view ? chatScreen.view.separatorColor : "#f4f4f4")
                opacity: modelData.approved ? 1 : 0.6

                Text {
                    id: bubbleText
                    objectName: "messageText"
                    x: 10
                    y: 6
                    width: parent.width - 20
                    text: modelData.text
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 15
                    color: chatScreen.view ? chatScreen.view.bodyColor : "#484848"
                }

                Row {
                    id: actionRow
                    anchors.top: bubbleText.bottom
                    x: 10
                    spacing: 6
                    Repeater {
                        model: modelData.actions
                        AppButton {
                            objectName: "chatAction"
                            text: modelData.name
                            textFormat: Text.PlainText
                            onClicked: chatScreen.runAction(modelData)
                        }
                    }
                }
            }
        }
    }

    Item {
        id: inputRow
        anchors.bottom: parent.bottom
        width: parent.width
        height: 56

        AppTextField {
            id: input
            objectName: "chatInput"
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.right: sendButton.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            onAccepted: chatScreen.send(text)
        }

        AppButton {
            id: sendButton
            objectName: "sendButton"
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Send")
            onClicked: chatScreen.send(input.text)
        }
    }
}
