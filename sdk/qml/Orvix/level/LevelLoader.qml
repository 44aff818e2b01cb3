import QtQuick 2.12
import "LevelUrls.js" as LevelUrls

// Loads the QML base of a level. Only the app's own resources and local files are loaded: a
// level's data never makes it run QML from elsewhere.
Item {
    id: levelLoader

    property url levelSource
    readonly property alias loadedLevel: loader.item

    signal error
    signal loaded
    signal loading

    states: [
        State { name: "loading" },
        State { name: "error" }
    ]

    function __fail(url) {
        console.log("ERROR: LeveLoader: error at loading level with url", url)
        state = "error"
        error()
    }

    onLevelSourceChanged: {
        if (!LevelUrls.isLocal(levelSource)) {
            loader.source = ""
            console.log("ERROR: LevelLoader: only resource and local level URLs are loaded, refused:",
                        levelSource)
            __fail(levelSource)
            return
        }
        loader.source = levelSource
    }

    Loader {
        id: loader
        anchors.fill: parent

        onStatusChanged: {
            if (status === Loader.Loading) {
                levelLoader.state = "loading"
                levelLoader.loading()
            } else if (status === Loader.Ready) {
                levelLoader.state = ""
                levelLoader.loaded()
            } else if (status === Loader.Error
                       || (status === Loader.Null && String(levelLoader.levelSource) === "")) {
                levelLoader.__fail(levelLoader.levelSource)
            }
        }
    }
}
