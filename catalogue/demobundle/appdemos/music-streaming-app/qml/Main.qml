import QtQuick 2.12
import QtMultimedia 5.12
import Zento 3.0
import "pages"

// A music streaming app: playlists, their tracks, a player with a mini player along the
// bottom, and settings kept in the storage. The library and its songs ship with the demo.
App {
    id: app
    objectName: "music-streaming"

    readonly property var library: {
        var text = fileUtils.readFile(Qt.resolvedUrl("../assets/library.json"))
        return text ? JSON.parse(text) : { "playlists": [], "tracks": {} }
    }

    // The queue being played and the position in it.
    property var queue: []
    property int queueIndex: -1
    readonly property var currentTrack: queueIndex >= 0 ? library.tracks[queue[queueIndex]] : null
    readonly property bool playing: audio.playbackState === Audio.PlayingState
    property bool repeatAll: false
    // Liked track ids, kept across starts.
    property var likes: []

    function asset(path) {
        return Qt.resolvedUrl("../assets/" + path)
    }

    function playQueue(trackIds, index) {
        queue = trackIds
        queueIndex = index
        audio.source = asset(currentTrack.file)
        audio.play()
    }

    function togglePlay() {
        if (!currentTrack)
            return
        if (playing)
            audio.pause()
        else
            audio.play()
    }

    function next() {
        if (queue.length === 0)
            return
        var index = queueIndex + 1
        if (index >= queue.length) {
            if (!repeatAll) {
                audio.stop()
                return
            }
            index = 0
        }
        playQueue(queue, index)
    }

    function previous() {
        if (queue.length > 0)
            playQueue(queue, Math.max(0, queueIndex - 1))
    }

    function toggleLike(trackId) {
        likes = likes.indexOf(trackId) >= 0 ? likes.filter(function (id) { return id !== trackId })
                                            : likes.concat([trackId])
        storage.setValue("likes", likes)
    }

    Audio {
        id: audio
        onStopped: if (status === Audio.EndOfMedia) app.next()
    }

    Storage {
        id: storage
        databaseName: "musicstreaming"
    }

    Component.onCompleted: {
        var stored = storage.getValue("likes")
        if (Array.isArray(stored))
            likes = stored
        var repeat = storage.getValue("repeatAll")
        repeatAll = repeat === true
    }
    onRepeatAllChanged: storage.setValue("repeatAll", repeatAll)

    Navigation {
        NavigationItem {
            title: "Browse"
            icon: IconType.music

            NavigationStack {
                PlaylistsPage {}
            }
        }

        NavigationItem {
            title: "Liked"
            icon: IconType.heart

            NavigationStack {
                LikedPage {}
            }
        }

        NavigationItem {
            title: "Settings"
            icon: IconType.cog

            NavigationStack {
                SettingsPage {}
            }
        }
    }

    // The mini player over the bottom of every page while a track is chosen.
    MiniPlayer {
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Theme.isDesktop ? 0 : dp(56)
        width: parent.width
        visible: app.currentTrack !== null
        z: 10
    }
}
