import QtQuick 2.12
import Zento 3.0

// The conversations, newest message shown under each name.
ListPage {
    id: page
    title: "Chats"

    model: JsonListModel {
        keyField: "id"
        fields: ["id", "name", "avatar", "lastText", "lastTime"]
        source: app.conversations.map(function (conversation) {
            var last = conversation.messages[conversation.messages.length - 1] || {}
            return { "id": conversation.id, "name": conversation.name,
                     "avatar": conversation.avatar, "lastText": (last.me ? "You: " : "") + (last.text || ""),
                     "lastTime": last.time || "" }
        })
    }

    delegate: Item {
        objectName: "conversationRow_" + model.id
        width: ListView.view.width
        height: dp(72)

        Image {
            id: avatar
            x: dp(16)
            anchors.verticalCenter: parent.verticalCenter
            width: dp(48)
            height: width
            source: Qt.resolvedUrl("../../assets/" + model.avatar)
            sourceSize.width: 128
        }
        Column {
            anchors.left: avatar.right
            anchors.leftMargin: dp(12)
            anchors.right: time.left
            anchors.rightMargin: dp(8)
            anchors.verticalCenter: parent.verticalCenter
            spacing: dp(4)

            AppText {
                width: parent.width
                text: model.name
                font.bold: true
            }
            AppText {
                width: parent.width
                text: model.lastText
                color: Theme.secondaryTextColor
                font.pixelSize: sp(14)
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
        AppText {
            id: time
            anchors.right: parent.right
            anchors.rightMargin: dp(16)
            y: dp(16)
            text: model.lastTime
            color: Theme.secondaryTextColor
            font.pixelSize: sp(12)
        }
        Rectangle {
            anchors.bottom: parent.bottom
            anchors.left: avatar.right
            anchors.right: parent.right
            height: 1
            color: Theme.dividerColor
        }
        MouseArea {
            anchors.fill: parent
            onClicked: page.navigationStack.push(chatPage, { "conversationId": model.id,
                                                              "title": model.name })
        }
    }

    Component {
        id: chatPage
        ChatPage {}
    }
}
