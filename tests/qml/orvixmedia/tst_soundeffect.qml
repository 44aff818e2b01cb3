import QtQuick 2.12
import QtTest 1.12
import QtMultimedia 5.12 as Multimedia
import Zento 3.0

// Sound effects against the stand-in sound element: what the settings, the background and the
// calls of the game make of the playing flag.
Item {
    id: root

    property QtObject settings: QtObject {
        property bool soundEnabled: true
        property bool fullyCompleted: true
    }
    property QtObject gameWindow: QtObject {
        signal applicationPaused
        signal applicationResumed
    }

    Component {
        id: effectComponent
        SoundEffect {
            source: Qt.resolvedUrl("tst_soundeffect.qml") // any file that exists
            autoPauseInBackground: true
        }
    }

    TestCase {
        name: "SoundEffect"

        function init() {
            settings.soundEnabled = true
            settings.fullyCompleted = true
        }

        // The stand-in sound element inside the effect.
        function element(effect) {
            for (var i = 0; i < effect.resources.length; ++i) {
                if (effect.resources[i].finishPlaying !== undefined)
                    return effect.resources[i]
            }
            return null
        }

        function createLoaded(props) {
            var effect = createTemporaryObject(effectComponent, root, props)
            tryVerify(function () { return effect.isLoaded() }, 20000)
            return effect
        }

        // Each row: the effect's loops and the steps with the playing flag expected after each.
        function test_states_data() {
            var endless = Multimedia.SoundEffect.Infinite
            return [
                { tag: "one-shot stopped by disabling sound is not replayed", loops: 1,
                  steps: [["play", true], ["disable", false], ["enable", false]] },
                { tag: "endless stopped by disabling sound is replayed", loops: endless,
                  steps: [["play", true], ["disable", false], ["enable", true]] },
                { tag: "one-shot stopped by the background is not replayed", loops: 1,
                  steps: [["play", true], ["background", false], ["foreground", false]] },
                { tag: "endless stopped by the background is replayed", loops: endless,
                  steps: [["play", true], ["background", false], ["foreground", true]] },
                { tag: "endless stopped by the game stays stopped", loops: endless,
                  steps: [["play", true], ["stop", false], ["disable", false],
                          ["enable", false]] },
                { tag: "a one-shot that played to its end is not replayed", loops: 1,
                  steps: [["play", true], ["end", false], ["disable", false],
                          ["enable", false]] },
                { tag: "play() with sound disabled plays nothing, not even later", loops: endless,
                  steps: [["disable", false], ["play", false], ["enable", false]] },
                { tag: "play() before the settings load plays nothing", loops: 1,
                  steps: [["unload", false], ["play", false]] }
            ]
        }

        function test_states(data) {
            var effect = createLoaded({ loops: data.loops })
            for (var i = 0; i < data.steps.length; ++i) {
                var step = data.steps[i][0]
                switch (step) {
                case "play": effect.play(); break
                case "stop": effect.stop(); break
                case "enable": settings.soundEnabled = true; break
                case "disable": settings.soundEnabled = false; break
                case "unload": settings.fullyCompleted = false; break
                case "background": gameWindow.applicationPaused(); break
                case "foreground": gameWindow.applicationResumed(); break
                case "end": element(effect).finishPlaying(); break
                }
                compare(effect.playing, data.steps[i][1], "after step " + i + " (" + step + ")")
            }
        }

        function test_autoPlayWhenLoaded() {
            var effect = createTemporaryObject(effectComponent, root, { autoPlay: true })
            verify(!effect.playing)
            tryCompare(effect, "playing", true, 20000)
        }

        function test_missingFileWarnsAndStaysStopped() {
            ignoreWarning(new RegExp("SoundEffect: the sound could not be loaded: .*/nowhere/click\\.wav"))
            var effect = createTemporaryObject(effectComponent, root,
                                               { source: "file:///nowhere/click.wav" })
            tryCompare(effect, "status", Multimedia.SoundEffect.Error, 20000)
            ignoreWarning(new RegExp("SoundEffect: the sound file does not exist: .*/nowhere/click\\.wav"))
            effect.play()
            verify(!effect.playing)
        }
    }
}
