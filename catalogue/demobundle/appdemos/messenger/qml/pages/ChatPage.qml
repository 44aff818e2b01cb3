import QtQuick 2.12
import Zento 3.0

// One conversation: its messages as bubbles and an input line to send a new one.
ListPage {
    id: page

    property string conversationId
    readonly property var conversation: app.conversation(conversationId)

    model: JsonListModel {
        id: messages
        keyField: "id"
        fields: ["id", "me", "text", "time"]
        source: page.conversation ? page.conversation.messages : []
    }

    listView.anchors.bottomMargin: inputBar.height
    listView.spacing: dp(6)
    listView.onCountChanged: listView.positionViewAtEnd()

    delegate: Item {
        objectName: "messageRow_" + index
        readonly property string text: model.text
        width: ListView.view.width
        height: bubble.height + dp(4)

        Rectangle {
            id: bubble
            x: model.me ? parent.width - width - dp(12) : dp(12)
            y: dp(4)
            width: Math.min(messageText.implicitWidth, parent.width * 0.7) + dp(24)
            height: messageText.height + timeText.height + dp(20)
            radius: dp(14)
            color: model.me ? Theme.tintColor : "#eceff1"

            AppText {
                id: messageText
                x: dp(12)
                y: dp(8)
                width: Math.min(implicitWidth, page.width * 0.7)
                text: model.text
                wrapMode: Text.WordWrap
                color: model.me ? "white" : Theme.textColor
            }
            AppText {
                id: timeText
                anchors.right: parent.right
                anchors.rightMargin: dp(12)
                anchors.top: messageText.bottom
                anchors.topMargin: dp(2)
                text: model.time
                font.pixelSize: sp(11)
                color: model.me ? "#e3f2fd" : Theme.secondaryTextColor
            }
        }
    }

    Rectangle {
        id: inputBar
        anchors.bottom: parent.bottom
        width: parent.width
        height: dp(60)
        color: Theme.secondaryBackgroundColor

        AppTextField {
            id: input
            objectName: "messageInput"
            anchors.left: parent.left
            anchors.leftMargin: dp(10)
            anchors.right: sendButton.left
            anchors.rightMargin: dp(6)
            anchors.verticalCenter: parent.verticalCenter
            placeholderText: "Message"
            onAccepted: page.__send()
        }
        AppButton {
            id: sendButton
            objectName: "sendButton"
            anchors.right: parent.right
            anchors.rightMargin: dp(6)
            anchors.verticalCenter: parent.verticalCenter
            text: "Send"
            enabled: input.text.trim() !== ""
            onClicked: page.__send()
        }
    }

    function __send() {
        if (app.send(conversationId, input.text))
            input.text = ""
    }
}
