import QtQuick 2.12
import QtTest 1.12
import Zento 3.0

// Music and sound effects outside a game window: no settings are known, and they play.
Item {
    id: root

    BackgroundMusic {
        id: music
        autoPlay: false
        source: Qt.resolvedUrl("tst_withoutgamewindow.qml") // any file that exists
    }

    SoundEffect {
        id: effect
        source: Qt.resolvedUrl("tst_withoutgamewindow.qml")
    }

    TestCase {
        name: "WithoutGameWindow"

        function test_musicPlays() {
            music.play()
            verify(music.playing)
        }

        function test_effectPlays() {
            tryVerify(function () { return effect.isLoaded() }, 20000)
            effect.play()
            verify(effect.playing)
        }
    }
}
