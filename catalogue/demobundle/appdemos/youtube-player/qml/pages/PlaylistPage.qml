import QtQuick 2.12
import Zento 3.0

// A playlist's videos; a tap plays one.
ListPage {
    id: page
    property var playlist: ({})
    property var videos: []
    title: playlist.title || ""

    Component.onCompleted: app.loadVideos(playlist.id, function (list) { page.videos = list })

    model: videos
    emptyText: app.loading ? "" : "This playlist has no videos."
    delegate: SimpleRow {
        // Text from outside shows as it is, never as markup.
        textItem.textFormat: Text.PlainText
        detailTextItem.textFormat: Text.PlainText
        objectName: "video_" + modelData.id
        text: modelData.title
        detailText: (modelData.duration ? modelData.duration + " · " : "") + modelData.description
        imageSource: modelData.thumbnail
        imageMaxSize: dp(96)
        autoSizeImage: false
        onSelected: {
            app.watched(modelData)
            page.navigationStack.push(videoComponent, { "videos": page.videos, "position": index })
        }
    }

    Component {
        id: videoComponent
        VideoPage {}
    }
}
