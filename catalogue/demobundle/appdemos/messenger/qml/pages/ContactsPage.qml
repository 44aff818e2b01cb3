import QtQuick 2.12
import Zento 3.0

// Everybody with a conversation, alphabetically; a tap opens the chat.
ListPage {
    id: page
    title: "Contacts"

    model: JsonListModel {
        keyField: "id"
        fields: ["id", "text", "detailText"]
        source: app.conversations.map(function (conversation) {
            return { "id": conversation.id, "text": conversation.name,
                     "detailText": conversation.messages.length + " messages" }
        }).sort(function (a, b) { return a.text.localeCompare(b.text) })
    }

    delegate: SimpleRow {
        text: model.text
        detailText: model.detailText
        iconSource: IconType.user
        onSelected: page.navigationStack.push(Qt.resolvedUrl("ChatPage.qml"),
                                              { "conversationId": model.id, "title": model.text })
    }
}
