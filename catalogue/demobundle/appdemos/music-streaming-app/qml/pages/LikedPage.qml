import QtQuick 2.12
import Zento 3.0

// The liked tracks, kept in the storage.
ListPage {
    id: page
    title: "Liked"
    model: app.likes
    emptyText: "Tap the heart in the player to like a track."

    delegate: TrackRow {
        trackId: modelData
        onSelected: app.playQueue(app.likes, index)
    }
}
