import QtQuick 2.12
import Zento 3.0

// The videos watched last, kept on the device.
ListPage {
    id: page
    title: "Recently watched"
    model: app.recent
    emptyText: "Nothing watched yet."
    delegate: SimpleRow {
        // Text from outside shows as it is, never as markup.
        textItem.textFormat: Text.PlainText
        detailTextItem.textFormat: Text.PlainText
        objectName: "recent_" + modelData.id
        text: modelData.title
        detailText: modelData.description
        imageSource: modelData.thumbnail
        imageMaxSize: dp(96)
        autoSizeImage: false
        onSelected: page.navigationStack.push(videoComponent, { "videos": [modelData] })
    }

    Component {
        id: videoComponent
        VideoPage {}
    }
}
