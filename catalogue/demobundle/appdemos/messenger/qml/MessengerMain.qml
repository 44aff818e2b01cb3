import QtQuick 2.12
import Zento 3.0
import "pages"

// A chat app: conversations, each with its messages and an input to write new ones. The sample
// conversations come from a file of the demo.
App {
    id: app
    objectName: "messenger"

    // The conversations with their messages; sending appends to a conversation's list.
    property var conversations: {
        var text = fileUtils.readFile(Qt.resolvedUrl("../assets/conversations.json"))
        return text ? JSON.parse(text) : []
    }

    function send(conversationId, text) {
        var message = String(text).trim()
        if (message === "")
            return false
        var list = conversations.slice()
        for (var i = 0; i < list.length; i++) {
            if (list[i].id !== conversationId)
                continue
            var conversation = Object.assign({}, list[i])
            var now = new Date()
            conversation.messages = conversation.messages.concat([{
                "id": conversation.messages.length + 1, "me": true, "text": message,
                "time": Qt.formatTime(now, "hh:mm") }])
            list[i] = conversation
        }
        conversations = list
        return true
    }

    function conversation(conversationId) {
        for (var i = 0; i < conversations.length; i++) {
            if (conversations[i].id === conversationId)
                return conversations[i]
        }
        return null
    }

    Navigation {
        NavigationItem {
            title: "Chats"
            icon: IconType.comments

            NavigationStack {
                ConversationsPage {}
            }
        }

        NavigationItem {
            title: "Contacts"
            icon: IconType.user

            NavigationStack {
                ContactsPage {}
            }
        }
    }
}
