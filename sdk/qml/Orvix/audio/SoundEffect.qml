import QtQuick 2.12
import QtMultimedia 5.12 as Multimedia
import "mediafiles.js" as MediaFiles

// A short sound that plays only while the game settings have sound enabled
// (settings.soundEnabled, once the settings are loaded) and stops in the background. Only an
// endlessly looping effect comes back when sound is enabled again or the application resumes.
Item {
    id: soundEffect

    property alias loops: effect.loops
    property alias source: effect.source
    property alias playing: effect.playing
    property alias muted: effect.muted
    property alias volume: effect.volume
    property alias status: effect.status
    property alias category: effect.category
    property alias loopsRemaining: effect.loopsRemaining
    property bool autoPlay: false
    property bool autoPauseInBackground: !system.desktopPlatform

    // play() was called and stop() was not: the effect wants to be heard.
    property bool __wanted: false
    property bool __stoppedBySettingsOrBackground: false
    readonly property var __settings: typeof settings !== "undefined" && settings ? settings : null
    readonly property var __gameWindow: typeof gameWindow !== "undefined" && gameWindow
                                        ? gameWindow : null
    readonly property bool __soundEnabled: !__settings || __settings.soundEnabled === true

    function play() {
        __wanted = true
        __stoppedBySettingsOrBackground = false
        if (__settings && !(__settings.soundEnabled && __settings.fullyCompleted))
            return
        var missing = MediaFiles.missingFile(typeof fileUtils !== "undefined" ? fileUtils : null,
                                             effect.source)
        if (missing !== "") {
            console.warn("SoundEffect: the sound file does not exist:", missing)
            effect.stop()
            return
        }
        effect.play()
    }

    function stop() {
        __wanted = false
        __stoppedBySettingsOrBackground = false
        effect.stop()
    }

    function isLoaded() {
        return effect.status === Multimedia.SoundEffect.Ready
    }

    function __stopForAWhile() {
        if (effect.playing) {
            effect.stop()
            __stoppedBySettingsOrBackground = true
        }
    }

    function __resume() {
        if (__stoppedBySettingsOrBackground && __wanted
                && effect.loops === Multimedia.SoundEffect.Infinite)
            play()
        __stoppedBySettingsOrBackground = false
    }

    Multimedia.SoundEffect {
        id: effect
        onStatusChanged: {
            if (status === Multimedia.SoundEffect.Ready && soundEffect.autoPlay)
                soundEffect.play()
            else if (status === Multimedia.SoundEffect.Error)
                console.warn("SoundEffect: the sound could not be loaded:", source)
        }
    }

    Connections {
        target: soundEffect.__settings
        ignoreUnknownSignals: true
        function onSoundEnabledChanged() {
            if (!soundEffect.__settings.soundEnabled)
                soundEffect.__stopForAWhile()
            else
                soundEffect.__resume()
        }
    }

    Connections {
        target: soundEffect.__gameWindow
        ignoreUnknownSignals: true
        function onApplicationPaused() {
            if (soundEffect.autoPauseInBackground && soundEffect.__soundEnabled)
                soundEffect.__stopForAWhile()
        }
        function onApplicationResumed() {
            if (soundEffect.autoPauseInBackground && soundEffect.__soundEnabled)
                soundEffect.__resume()
        }
    }
}
