import QtQuick 2.12
import QtMultimedia 5.12
import Zento 3.0

// A short clip made for the demo, once in a Video item and once through a MediaPlayer drawn by
// a VideoOutput.
FlickablePage {
    flickable.contentHeight: column.height + dp(32)

    Column {
        id: column
        width: parent.width
        spacing: dp(12)

        SimpleSection { title: "Video" }
        Video {
            id: video
            x: dp(16)
            width: parent.width - dp(32)
            height: width * 9 / 16
            source: Qt.resolvedUrl("../../assets/ball.ogv")
            loops: MediaPlayer.Infinite
            autoPlay: true
        }

        SimpleSection { title: "MediaPlayer and VideoOutput" }
        MediaPlayer {
            id: player
            source: Qt.resolvedUrl("../../assets/ball.ogv")
        }
        VideoOutput {
            x: dp(16)
            width: parent.width - dp(32)
            height: width * 9 / 16
            source: player
        }
        AppButton {
            anchors.horizontalCenter: parent.horizontalCenter
            text: player.playbackState === MediaPlayer.PlayingState ? "Pause" : "Play"
            onClicked: player.playbackState === MediaPlayer.PlayingState ? player.pause() : player.play()
        }
    }
}
