import QtQuick 2.12
import Zento 3.0

// The current track with play/pause, next and like; a tap opens the full player.
Rectangle {
    id: bar
    height: dp(64)
    color: "#212121"

    AppImage {
        id: cover
        x: dp(8)
        anchors.verticalCenter: parent.verticalCenter
        width: dp(48)
        height: width
        source: app.currentTrack ? app.asset(app.currentTrack.cover) : ""
    }
    Column {
        anchors.left: cover.right
        anchors.leftMargin: dp(10)
        anchors.right: buttons.left
        anchors.verticalCenter: parent.verticalCenter
        AppText {
            objectName: "nowPlayingTitle"
            width: parent.width
            text: app.currentTrack ? app.currentTrack.title : ""
            color: "white"
            elide: Text.ElideRight
        }
        AppText {
            width: parent.width
            text: app.currentTrack ? app.currentTrack.artist : ""
            color: "#bdbdbd"
            font.pixelSize: sp(12)
            elide: Text.ElideRight
        }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: playerModal.open()
    }
    Row {
        id: buttons
        anchors.right: parent.right
        anchors.rightMargin: dp(4)
        anchors.verticalCenter: parent.verticalCenter

        IconButton {
            objectName: "likeButton"
            icon: app.currentTrack && app.likes.indexOf(app.queue[app.queueIndex]) >= 0
                  ? IconType.heart : IconType.hearto
            color: "white"
            onClicked: app.toggleLike(app.queue[app.queueIndex])
        }
        IconButton {
            objectName: "playPauseButton"
            icon: app.playing ? IconType.pause : IconType.play
            color: "white"
            onClicked: app.togglePlay()
        }
        IconButton {
            icon: IconType.stepforward
            color: "white"
            onClicked: app.next()
        }
    }

    AppModal {
        id: playerModal
        pushBackContent: null
        fullscreen: false
        modalHeight: dp(420)

        AppFlickable {
            anchors.fill: parent
            contentHeight: player.height + dp(32)

            Column {
                id: player
                y: dp(16)
                width: parent.width
                spacing: dp(12)

                AppImage {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: dp(200)
                    height: width
                    source: app.currentTrack ? app.asset(app.currentTrack.cover) : ""
                }
                AppText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: app.currentTrack ? app.currentTrack.title + " – " + app.currentTrack.artist : ""
                    font.bold: true
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: dp(12)
                    AppButton {
                        text: "Previous"
                        flat: true
                        onClicked: app.previous()
                    }
                    AppButton {
                        text: app.playing ? "Pause" : "Play"
                        onClicked: app.togglePlay()
                    }
                    AppButton {
                        text: "Next"
                        flat: true
                        onClicked: app.next()
                    }
                }
            }
        }
    }
}
