import QtQuick 2.12
import QtMultimedia 5.12
import Zento 3.0

// An Audio item plays a sound file with play, pause and stop, and reports its position.
App {
    id: app
    objectName: "audio-basic"

    Audio {
        id: audio
        source: "melody.wav"
        notifyInterval: 50
    }

    NavigationStack {
        Page {
            title: "Audio"

            Column {
                anchors.centerIn: parent
                width: parent.width - dp(48)
                spacing: dp(16)

                Icon { anchors.horizontalCenter: parent.horizontalCenter; icon: IconType.music; size: dp(56); color: Theme.tintColor }
                Rectangle {
                    width: parent.width; height: dp(6); radius: height / 2; color: "#cfd8dc"
                    Rectangle {
                        width: audio.duration > 0 ? parent.width * audio.position / audio.duration : 0
                        height: parent.height; radius: parent.radius; color: Theme.tintColor
                    }
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: dp(8)
                    IconButton { icon: IconType.play; onClicked: audio.play() }
                    IconButton { icon: IconType.pause; onClicked: audio.pause() }
                    IconButton { icon: IconType.stop; onClicked: audio.stop() }
                }
                AppText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: (audio.position / 1000).toFixed(1) + " s of " + (audio.duration / 1000).toFixed(1) + " s"
                          + (audio.playbackState === Audio.PlayingState ? ", playing" : "")
                }
            }
        }
    }
}
