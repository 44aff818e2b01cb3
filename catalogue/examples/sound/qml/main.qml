import QtQuick 2.12
import Zento 3.0

// Background music and a sound effect that follow the game settings: the music loops from the
// start, the button plays a click, and the two switches turn music and sounds off and on (the
// choice is stored, so a game started with music off stays quiet). A paused track stays
// paused when music is switched off and on again.
GameWindow {
    id: gameWindow

    title: "Sound"
    activeScene: scene

    BackgroundMusic {
        id: music
        objectName: "music"
        source: "sounds/music.wav"
    }

    SoundEffect {
        id: click
        objectName: "click"
        source: "sounds/click.wav"
    }

    Scene {
        id: scene

        width: 480
        height: 320

        Rectangle {
            anchors.fill: parent
            color: "#203040"
        }

        Column {
            anchors.centerIn: parent
            spacing: 16

            GameButton {
                objectName: "clickButton"
                width: 220
                text: "Play the click"
                onClicked: click.play()
            }

            GameButton {
                objectName: "pauseButton"
                width: 220
                text: music.playing ? "Pause the music" : "Play the music"
                onClicked: music.playing ? music.pause() : music.play()
            }

            Row {
                spacing: 12
                GameSwitch {
                    objectName: "musicSwitch"
                    checked: gameWindow.settings.musicEnabled
                    onCheckedChanged: gameWindow.settings.musicEnabled = checked
                }
                Text {
                    text: "Music"
                    color: "white"
                    font.pixelSize: 18
                }
            }

            Row {
                spacing: 12
                GameSwitch {
                    objectName: "soundSwitch"
                    checked: gameWindow.settings.soundEnabled
                    onCheckedChanged: gameWindow.settings.soundEnabled = checked
                }
                Text {
                    text: "Sounds"
                    color: "white"
                    font.pixelSize: 18
                }
            }
        }
    }
}
