import QtQuick 2.12
import QtMultimedia 5.12
import Zento 3.0

// A Video item plays a video file and shows it, scaled to fit; a tap pauses and resumes.
App {
    id: app
    objectName: "video-basic"

    NavigationStack {
        Page {
            title: "Video"

            Video {
                id: video
                anchors { fill: parent; bottomMargin: dp(64) }
                source: "clip.ogv"
                autoPlay: true
                loops: MediaPlayer.Infinite
                fillMode: VideoOutput.PreserveAspectFit

                MouseArea {
                    anchors.fill: parent
                    onClicked: video.playbackState === MediaPlayer.PlayingState ? video.pause() : video.play()
                }
            }

            AppText {
                anchors { bottom: parent.bottom; horizontalCenter: parent.horizontalCenter; bottomMargin: dp(24) }
                text: (video.playbackState === MediaPlayer.PlayingState ? "Playing" : "Paused")
                      + " at " + (video.position / 1000).toFixed(1) + " s: tap the video"
            }
        }
    }
}
