import QtQuick 2.12
import Zento 3.0

// What the page and the app sent each other, newest first.
ListPage {
    title: "Messages"
    model: app.messages
    emptyText: "Nothing exchanged yet. Open the host page from the map and pick a place."
    delegate: SimpleRow {
        // Text from outside shows as it is, never as markup.
        textItem.textFormat: Text.PlainText
        detailTextItem.textFormat: Text.PlainText
        text: modelData.text
        detailText: modelData.fromPage ? "From the page" : "To the page"
        iconSource: modelData.fromPage ? IconType.globe : IconType.mapmarker
    }
}
