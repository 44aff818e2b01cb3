import QtQuick 2.12
import Zento 3.0

// An AlphaVideo plays a video with transparent parts: each frame holds the picture in its upper
// half and the mask (white is opaque) in its lower half. Here a ball-shaped window onto colour
// bars moves over a patterned background.
App {
    id: app
    objectName: "alphavideo-basic"

    NavigationStack {
        Page {
            title: "AlphaVideo"

            Grid {
                anchors.centerIn: parent
                columns: 8
                Repeater {
                    model: 64
                    Rectangle {
                        width: dp(24); height: width
                        color: (index + Math.floor(index / 8)) % 2 ? "#cfd8dc" : "#90a4ae"
                    }
                }
            }

            AlphaVideo {
                id: video
                anchors.centerIn: parent
                width: dp(192); height: dp(144)
                source: "ball-alpha.ogv"
                autoPlay: true
                loops: -1 // forever
            }

            AppButton {
                anchors { bottom: parent.bottom; horizontalCenter: parent.horizontalCenter; margins: dp(16) }
                text: video.playbackState === 1 ? "Pause" : "Play"
                onClicked: video.playbackState === 1 ? video.pause() : video.play()
            }
        }
    }
}
