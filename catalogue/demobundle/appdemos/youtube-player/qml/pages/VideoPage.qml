import QtQuick 2.12
import Zento 3.0

// A video in the service's web player, with its title and description and a way to the next
// one; without the player's settings its picture shows with the settings named.
FlickablePage {
    id: page
    property var videos: []
    property int position: 0
    readonly property var video: videos[position] || ({})
    title: "Video"

    // Goes to another video of the list, which counts as watched.
    function show(at) {
        position = at
        app.watched(videos[at])
    }

    flickable.contentHeight: column.height + dp(20)

    Column {
        id: column
        width: parent.width
        spacing: dp(12)

        Item {
            width: parent.width
            height: width * 9 / 16

            Loader {
                anchors.fill: parent
                active: app.playerConnected
                sourceComponent: YouTubeWebPlayer {
                    videoId: page.video.id || ""
                    autoplay: true
                }
            }

            AppImage {
                objectName: "videoPoster"
                visible: !app.playerConnected
                anchors.fill: parent
                fillMode: Image.PreserveAspectCrop
                source: page.video.thumbnail || ""
            }
        }

        AppText {
            objectName: "playerNotice"
            visible: !app.playerConnected
            x: dp(16)
            width: parent.width - dp(32)
            wrapMode: Text.WordWrap
            font.pixelSize: sp(13)
            color: Theme.secondaryTextColor
            text: "Playing goes through the video service's web player: set \"pageBaseUrl\" and "
                  + "\"playerApiUrl\" in the settings group \"videoPlayer\" (Settings tab)."
        }

        AppText {
            objectName: "videoTitle"
            textFormat: Text.PlainText
            x: dp(16)
            width: parent.width - dp(32)
            wrapMode: Text.WordWrap
            font.bold: true
            font.pixelSize: sp(20)
            text: page.video.title || ""
        }

        AppText {
            x: dp(16)
            width: parent.width - dp(32)
            wrapMode: Text.WordWrap
            text: page.video.description || ""
            textFormat: Text.PlainText
        }

        Row {
            x: dp(16)
            spacing: dp(8)
            AppButton {
                objectName: "previousVideoButton"
                text: "Previous"
                flat: true
                enabled: page.position > 0
                onClicked: page.show(page.position - 1)
            }
            AppButton {
                objectName: "nextVideoButton"
                text: "Next video"
                enabled: page.position < page.videos.length - 1
                onClicked: page.show(page.position + 1)
            }
        }
    }
}
