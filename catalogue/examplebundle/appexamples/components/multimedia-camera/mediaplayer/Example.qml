import QtQuick 2.12
import QtMultimedia 5.12
import Zento 3.0

// A MediaPlayer plays media without showing anything itself; here it plays a melody, changes
// its volume and loops on request.
App {
    id: app
    objectName: "mediaplayer-basic"

    MediaPlayer {
        id: player
        source: "melody.wav"
        volume: volumeSlider.value
        loops: loopSwitch.checked ? MediaPlayer.Infinite : 1
    }

    NavigationStack {
        Page {
            title: "MediaPlayer"

            Column {
                anchors.centerIn: parent
                width: parent.width - dp(48)
                spacing: dp(12)

                AppButton {
                    text: player.playbackState === MediaPlayer.PlayingState ? "Stop" : "Play"
                    onClicked: player.playbackState === MediaPlayer.PlayingState ? player.stop() : player.play()
                }
                AppText { text: "Volume " + Math.round(player.volume * 100) + " %" }
                AppSlider { id: volumeSlider; width: parent.width; from: 0; to: 1; value: 0.8 }
                Row {
                    spacing: dp(8)
                    AppSwitch { id: loopSwitch }
                    AppText { text: "Loop"; anchors.verticalCenter: parent.verticalCenter }
                }
                AppText {
                    color: Theme.secondaryTextColor
                    text: player.status === MediaPlayer.Loaded || player.status === MediaPlayer.Buffered
                          ? "Loaded, " + (player.duration / 1000).toFixed(1) + " s"
                          : player.errorString || "Loading..."
                }
            }
        }
    }
}
