import QtQuick 2.12
import QtMultimedia 5.12
import "mediafiles.js" as MediaFiles

// Looping music that follows the game settings (settings.musicEnabled, once the settings are
// loaded) and pauses while the application is in the background.
Item {
    id: backgroundMusic

    property alias audio: audioElement
    property alias loops: audioElement.loops
    property bool autoPlay: true
    property bool autoPauseInBackground: !system.desktopPlatform
    readonly property bool playing: audioElement.playbackState === Audio.PlayingState

    property alias source: audioElement.source
    property alias muted: audioElement.muted
    property alias volume: audioElement.volume
    property alias status: audioElement.status
    property alias autoLoad: audioElement.autoLoad
    property alias availability: audioElement.availability
    property alias bufferProgress: audioElement.bufferProgress
    property alias duration: audioElement.duration
    property alias error: audioElement.error
    property alias errorString: audioElement.errorString
    property alias hasAudio: audioElement.hasAudio
    property alias hasVideo: audioElement.hasVideo
    property alias metaData: audioElement.metaData
    property alias playbackRate: audioElement.playbackRate
    property alias playbackState: audioElement.playbackState
    property alias position: audioElement.position
    property alias seekable: audioElement.seekable

    signal paused
    signal started
    signal stopped

    // The music was playing when the settings or the background paused it, or play() asked
    // for it.
    property bool __wasAutoPausedBefore: false
    property bool __explicitlyStoppedOrPaused: false
    property bool __playWhenSettingsCompleted: false
    readonly property var __settings: typeof settings !== "undefined" && settings ? settings : null
    readonly property var __gameWindow: typeof gameWindow !== "undefined" && gameWindow
                                        ? gameWindow : null
    readonly property bool __musicEnabled: !__settings || __settings.musicEnabled === true

    function play() {
        __wasAutoPausedBefore = true
        __explicitlyStoppedOrPaused = false
        if (!__settings) {
            console.log("BackgroundMusic: Warning: no settings known, i.e. there is no GameWindow "
                        + "as root item - thus the musicEnabled property could not be found")
            __start()
        } else if (!__settings.fullyCompleted) {
            __playWhenSettingsCompleted = true
        } else if (__settings.musicEnabled) {
            __start()
        } else {
            console.log("BackgroundMusic: did not play sound because it is disabled in "
                        + "GameWindow.settings")
        }
    }

    function pause() {
        __clearWish()
        audioElement.pause()
    }

    function stop() {
        __clearWish()
        audioElement.stop()
    }

    function seek(offset) {
        audioElement.seek(offset)
    }

    function __clearWish() {
        __wasAutoPausedBefore = false
        __playWhenSettingsCompleted = false
        __explicitlyStoppedOrPaused = true
    }

    // Plays unless the source is a missing file, which is reported with its path instead.
    function __start() {
        var missing = MediaFiles.missingFile(typeof fileUtils !== "undefined" ? fileUtils : null,
                                             audioElement.source)
        if (missing !== "") {
            console.warn("BackgroundMusic: the music file does not exist:", missing)
            audioElement.stop()
            return
        }
        audioElement.play()
    }

    function __settingsCompleted() {
        if (__playWhenSettingsCompleted) {
            __playWhenSettingsCompleted = false
            play()
        } else if (autoPlay && __settings.musicEnabled) {
            __start()
        } else if (autoPlay) {
            console.log("BackgroundMusic: the BackgroundMusic was intended to autoPlay, but "
                        + "settings.musicEnabled is false (so the user did set the musicEnabled "
                        + "settings property in a previous app launch) ... thus do not play this "
                        + "music source:", audioElement.source)
            audioElement.stop()
        }
    }

    Audio {
        id: audioElement
        loops: Audio.Infinite
        autoPlay: false
        onPaused: backgroundMusic.paused()
        onPlaying: backgroundMusic.started()
        onStopped: backgroundMusic.stopped()
        onError: console.log("ERROR: BackgroundMusic.onError received - error enum:", error,
                             ", errorString:", errorString, " - for source:", source)
    }

    Connections {
        target: backgroundMusic.__settings
        ignoreUnknownSignals: true
        function onFullyCompletedChanged() {
            if (backgroundMusic.__settings.fullyCompleted)
                backgroundMusic.__settingsCompleted()
        }
        function onMusicEnabledChanged() {
            if (!backgroundMusic.__settings.fullyCompleted)
                return
            if (!backgroundMusic.__settings.musicEnabled) {
                if (backgroundMusic.playing) {
                    audioElement.pause()
                    backgroundMusic.__wasAutoPausedBefore = true
                }
            } else if (backgroundMusic.__wasAutoPausedBefore
                       || (backgroundMusic.autoPlay
                           && !backgroundMusic.__explicitlyStoppedOrPaused)) {
                console.log("BackgroundMusic: play this audio file again after musicEnabled got "
                            + "true:", audioElement.source)
                backgroundMusic.__wasAutoPausedBefore = false
                backgroundMusic.__start()
            }
        }
    }

    Connections {
        target: backgroundMusic.__gameWindow
        ignoreUnknownSignals: true
        function onApplicationPaused() {
            if (backgroundMusic.autoPauseInBackground && backgroundMusic.playing
                    && backgroundMusic.__musicEnabled) {
                audioElement.pause()
                backgroundMusic.__wasAutoPausedBefore = true
            }
        }
        function onApplicationResumed() {
            if (backgroundMusic.autoPauseInBackground && backgroundMusic.__wasAutoPausedBefore
                    && backgroundMusic.__musicEnabled)
                backgroundMusic.__start()
        }
    }

    Component.onCompleted: {
        if (!__settings) {
            if (autoPlay)
                play()
        } else if (__settings.fullyCompleted) {
            __settingsCompleted()
        }
    }
}
