import QtQuick 2.12
import QtTest 1.12
import QtMultimedia 5.12
import Zento 3.0

// Background music against the stand-in audio element: what the settings, the background and
// the calls of the game make of the playback state.
Item {
    id: root

    // Found by the music through these names, as in a game window.
    property QtObject settings: QtObject {
        property bool musicEnabled: true
        property bool fullyCompleted: false
    }
    property QtObject gameWindow: QtObject {
        signal applicationPaused
        signal applicationResumed
    }

    Component {
        id: musicComponent
        BackgroundMusic {
            source: Qt.resolvedUrl("tst_backgroundmusic.qml") // any file that exists
        }
    }

    TestCase {
        name: "BackgroundMusic"

        function init() {
            settings.musicEnabled = true
            settings.fullyCompleted = false
        }

        function stateName(state) {
            return state === Audio.PlayingState ? "playing"
                 : state === Audio.PausedState ? "paused" : "stopped"
        }

        // Each row: the settings before the music exists, the music's own properties and the
        // steps with the playback state expected after each.
        function test_states_data() {
            return [
                { tag: "music disabled in an earlier run: no autoplay, enabling starts it",
                  enabled: false, loaded: false, props: {},
                  steps: [["create", "stopped"], ["load", "stopped"], ["enable", "playing"]] },
                { tag: "autoplay waits for the settings to load",
                  enabled: true, loaded: false, props: {},
                  steps: [["create", "stopped"], ["load", "playing"]] },
                { tag: "settings loaded before the music: autoplay at once",
                  enabled: true, loaded: true, props: {},
                  steps: [["create", "playing"]] },
                { tag: "paused, then music disabled and enabled: still paused",
                  enabled: true, loaded: true, props: {},
                  steps: [["create", "playing"], ["pause", "paused"], ["disable", "paused"],
                          ["enable", "paused"]] },
                { tag: "stopped, then music disabled and enabled: still stopped",
                  enabled: true, loaded: true, props: {},
                  steps: [["create", "playing"], ["stop", "stopped"], ["disable", "stopped"],
                          ["enable", "stopped"]] },
                { tag: "disabling pauses, enabling resumes",
                  enabled: true, loaded: true, props: {},
                  steps: [["create", "playing"], ["disable", "paused"], ["enable", "playing"]] },
                { tag: "play() before the settings load is carried out after",
                  enabled: true, loaded: false, props: { autoPlay: false },
                  steps: [["create", "stopped"], ["play", "stopped"], ["load", "playing"]] },
                { tag: "play() with music disabled does not play, enabling then does",
                  enabled: false, loaded: true, props: { autoPlay: false },
                  steps: [["create", "stopped"], ["play", "stopped"], ["enable", "playing"]] },
                { tag: "no autoplay: enabling music starts nothing",
                  enabled: false, loaded: true, props: { autoPlay: false },
                  steps: [["create", "stopped"], ["enable", "stopped"]] },
                { tag: "background pauses and the return resumes",
                  enabled: true, loaded: true, props: { autoPauseInBackground: true },
                  steps: [["create", "playing"], ["background", "paused"],
                          ["foreground", "playing"]] },
                { tag: "paused before the background stays paused after it",
                  enabled: true, loaded: true, props: { autoPauseInBackground: true },
                  steps: [["create", "playing"], ["pause", "paused"], ["background", "paused"],
                          ["foreground", "paused"]] },
                { tag: "without pausing in the background it plays on",
                  enabled: true, loaded: true, props: { autoPauseInBackground: false },
                  steps: [["create", "playing"], ["background", "playing"],
                          ["foreground", "playing"]] },
                { tag: "endless by default: the end of the track does not stop it",
                  enabled: true, loaded: true, props: {},
                  steps: [["create", "playing"], ["end", "playing"]] },
                { tag: "a single run ends",
                  enabled: true, loaded: true, props: { loops: 1 },
                  steps: [["create", "playing"], ["end", "stopped"]] }
            ]
        }

        function test_states(data) {
            settings.musicEnabled = data.enabled
            settings.fullyCompleted = data.loaded
            for (var i = 0; i < data.steps.length; ++i) {
                var step = data.steps[i][0]
                switch (step) {
                case "create": var music = createTemporaryObject(musicComponent, root, data.props); break
                case "load": settings.fullyCompleted = true; break
                case "enable": settings.musicEnabled = true; break
                case "disable": settings.musicEnabled = false; break
                case "play": music.play(); break
                case "pause": music.pause(); break
                case "stop": music.stop(); break
                case "background": gameWindow.applicationPaused(); break
                case "foreground": gameWindow.applicationResumed(); break
                case "end": music.audio.finishMedia(); break
                }
                compare(stateName(music.playbackState), data.steps[i][1],
                        "after step " + i + " (" + step + ")")
                compare(music.playing, data.steps[i][1] === "playing")
            }
        }

        function test_signalsAndAliases() {
            settings.fullyCompleted = true
            var m = createTemporaryObject(musicComponent, root, { autoPlay: false, volume: 0.5 })
            var started = signalSpy.createObject(root, { target: m, signalName: "started" })
            var paused = signalSpy.createObject(root, { target: m, signalName: "paused" })
            var stopped = signalSpy.createObject(root, { target: m, signalName: "stopped" })
            compare(m.audio.volume, 0.5)
            compare(m.loops, Audio.Infinite)
            m.play()
            m.seek(250)
            compare(m.position, 250)
            m.pause()
            m.stop()
            compare([started.count, paused.count, stopped.count], [1, 1, 1])
        }

        function test_missingFileWarnsAndStaysStopped() {
            settings.fullyCompleted = true
            var m = createTemporaryObject(musicComponent, root,
                                          { autoPlay: false, source: "file:///nowhere/theme.ogg" })
            ignoreWarning(new RegExp("BackgroundMusic: the music file does not exist: .*/nowhere/theme\\.ogg"))
            m.play()
            compare(m.audio.playCalls, 0)
            verify(!m.playing)
        }
    }

    Component {
        id: signalSpy
        SignalSpy {}
    }
}
