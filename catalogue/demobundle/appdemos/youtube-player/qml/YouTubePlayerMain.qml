import QtQuick 2.12
import Qt.labs.settings 1.0 as Labs
import Zento 3.0
import "pages"

// A video channel's playlists and their videos, played in the video service's web player.
// The channel comes from the service's data interface: its address and the channel are
// settings of the demo and the API key is kept in the device's keychain, all empty by default;
// then the demo shows its own sample channel. The web player has settings of its own (group
// "videoPlayer"); without them a video shows its picture and names those settings.
App {
    id: app
    objectName: "youtube-player"

    readonly property var sampleChannel: {
        var text = fileUtils.readFile(Qt.resolvedUrl("../assets/channel.json"))
        return text ? JSON.parse(text) : { "channel": {}, "playlists": [] }
    }

    property string apiKey: nativeUtils.getKeychainValue(keyName)
    readonly property string keyName: "youtubePlayerDemoApiKey"
    readonly property bool connected: settings.dataApiUrl !== "" && apiKey !== ""
                                      && settings.channelId !== ""
    readonly property bool playerConnected: playerSettings.pageBaseUrl !== ""
                                            && playerSettings.playerApiUrl !== ""

    // The playlists shown: [{id, title, description, thumbnail, count}]
    property var playlists: []
    property bool loading: false
    property string problem: ""
    // Recently watched videos, newest first, as kept in the storage.
    property var recent: []

    Labs.Settings {
        id: settings
        category: "youtubePlayerDemo"
        property string dataApiUrl
        property string channelId
    }

    // The web player's own settings, edited on the settings page.
    property alias playerSettings: playerSettings

    Labs.Settings {
        id: playerSettings
        category: "videoPlayer"
        property string pageBaseUrl
        property string playerApiUrl
    }

    Storage {
        id: storage
        databaseName: "youtubeplayer"
        Component.onCompleted: app.recent = storage.getValue("recent") || []
    }

    function saveSettings(address, key, channel) {
        settings.dataApiUrl = address.trim()
        settings.channelId = channel.trim()
        if (key.trim() === "")
            nativeUtils.clearKeychainValue(keyName)
        else
            nativeUtils.setKeychainValue(keyName, key.trim())
        apiKey = key.trim()
        loadPlaylists()
    }

    function settingValue(name) {
        return name === "key" ? apiKey : name === "address" ? settings.dataApiUrl
                                                             : settings.channelId
    }

    // A GET on the data interface; the answer's JSON goes to done, a failure to the problem.
    function request(resource, query, done) {
        var parts = []
        for (var name in query)
            parts.push(encodeURIComponent(name) + "=" + encodeURIComponent(query[name]))
        parts.push("key=" + encodeURIComponent(apiKey))
        var xhr = new XMLHttpRequest()
        xhr.onreadystatechange = function () {
            if (xhr.readyState !== XMLHttpRequest.DONE)
                return
            loading = false
            var answer = null
            try {
                answer = JSON.parse(xhr.responseText)
            } catch (e) {
            }
            if (xhr.status !== 200 || !answer || !Array.isArray(answer.items)) {
                problem = "The video service did not answer (" + (xhr.status || "no connection")
                        + ")."
                return
            }
            problem = ""
            done(answer.items)
        }
        loading = true
        xhr.open("GET", settings.dataApiUrl.replace(/\/+$/, "") + "/" + resource + "?"
                 + parts.join("&"))
        xhr.send()
    }

    function thumbnailOf(snippet) {
        var thumbs = snippet && snippet.thumbnails || {}
        var best = thumbs.medium || thumbs.high || thumbs["default"]
        return best && typeof best.url === "string" ? best.url : ""
    }

    function loadPlaylists() {
        problem = ""
        if (!connected) {
            playlists = sampleChannel.playlists.map(function (p) {
                return { "id": p.id, "title": p.title, "description": p.description,
                         "thumbnail": Qt.resolvedUrl("../assets/" + p.thumbnail),
                         "count": p.videos.length }
            })
            return
        }
        playlists = []
        request("playlists", { "part": "snippet,contentDetails", "channelId": settings.channelId,
                               "maxResults": 25 }, function (items) {
            playlists = items.map(function (item) {
                var snippet = item.snippet || {}
                return { "id": String(item.id), "title": String(snippet.title || ""),
                         "description": String(snippet.description || ""),
                         "thumbnail": thumbnailOf(snippet),
                         "count": item.contentDetails ? Number(item.contentDetails.itemCount) || 0
                                                      : 0 }
            })
        })
    }

    // The videos of a playlist, handed to done as [{id, title, description, thumbnail}].
    function loadVideos(playlistId, done) {
        if (!connected) {
            var found = sampleChannel.playlists.filter(function (p) { return p.id === playlistId })
            done(found.length === 0 ? [] : found[0].videos.map(function (v) {
                return { "id": v.id, "title": v.title, "description": v.description,
                         "duration": v.duration,
                         "thumbnail": Qt.resolvedUrl("../assets/" + v.thumbnail) }
            }))
            return
        }
        request("playlistItems", { "part": "snippet", "playlistId": playlistId, "maxResults": 50 },
                function (items) {
                    done(items.map(function (item) {
                        var snippet = item.snippet || {}
                        return { "id": String(snippet.resourceId && snippet.resourceId.videoId || ""),
                                 "title": String(snippet.title || ""),
                                 "description": String(snippet.description || ""),
                                 "duration": "", "thumbnail": thumbnailOf(snippet) }
                    }).filter(function (video) { return video.id !== "" }))
                })
    }

    function watched(video) {
        var list = recent.filter(function (v) { return v.id !== video.id })
        recent = [video].concat(list).slice(0, 20)
        storage.setValue("recent", recent)
    }

    Component.onCompleted: loadPlaylists()

    Navigation {
        id: navigation

        NavigationItem {
            title: "Playlists"
            icon: IconType.youtubeplay

            NavigationStack {
                PlaylistsPage {}
            }
        }

        NavigationItem {
            title: "Recently watched"
            icon: IconType.history

            NavigationStack {
                RecentPage {}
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
}
