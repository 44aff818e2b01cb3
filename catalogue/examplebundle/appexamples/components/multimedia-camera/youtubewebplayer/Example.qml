import QtQuick 2.12
import Zento 3.0

// A YouTubeWebPlayer plays videos of the video service through its web player, with play,
// pause and seeking from QML. The video to show is a setting of this example, empty by default:
// the player is created once it is set.
App {
    id: app
    objectName: "youtubewebplayer-basic"

    // Setting of the example: the id of the video to play.
    property string videoId: ""

    NavigationStack {
        Page {
            title: "YouTubeWebPlayer"

            Loader {
                id: playerLoader
                anchors { left: parent.left; right: parent.right; top: parent.top }
                height: width * 9 / 16
                active: app.videoId !== ""
                sourceComponent: YouTubeWebPlayer {
                    videoId: app.videoId
                    autoplay: false
                }
            }

            Column {
                anchors { top: playerLoader.bottom; horizontalCenter: parent.horizontalCenter; topMargin: dp(16) }
                width: parent.width - dp(32)
                spacing: dp(8)

                AppText {
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: !playerLoader.item ? "Set videoId to the id of a video to play it here."
                          : playerLoader.item.playerIsReady ? "The player is ready." : "Loading the player..."
                }
                Row {
                    spacing: dp(8)
                    AppButton { text: "Play"; enabled: playerLoader.item !== null; onClicked: playerLoader.item.play() }
                    AppButton { text: "Pause"; enabled: playerLoader.item !== null; onClicked: playerLoader.item.pause() }
                    AppButton { text: "Back to start"; flat: true; enabled: playerLoader.item !== null; onClicked: playerLoader.item.seekTo(0, true) }
                }
            }
        }
    }
}
