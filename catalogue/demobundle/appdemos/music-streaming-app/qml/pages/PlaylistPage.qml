import QtQuick 2.12
import Zento 3.0

// A playlist's tracks; a tap plays the list from that track.
ListPage {
    id: page
    property var playlist
    title: playlist.title

    rightBarItem: IconButtonBarItem {
        objectName: "playAllButton"
        icon: IconType.play
        onClicked: app.playQueue(page.playlist.tracks, 0)
    }

    model: JsonListModel {
        keyField: "id"
        source: page.playlist.tracks.map(function (id) { return { "id": id } })
    }

    listView.header: Column {
        width: parent ? parent.width : 0
        spacing: dp(8)
        topPadding: dp(16)
        bottomPadding: dp(12)

        AppImage {
            anchors.horizontalCenter: parent.horizontalCenter
            width: dp(160)
            height: width
            source: app.asset(page.playlist.cover)
        }
        AppText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: page.playlist.description
            color: Theme.secondaryTextColor
        }
    }
    listView.footer: Item { width: 1; height: dp(80) }

    delegate: TrackRow {
        trackId: model.id
        onSelected: app.playQueue(page.playlist.tracks, index)
    }
}
