import QtQuick 2.12
import Zento 3.0

// One post: avatar, name, handle and time, the text, and the like and repost counts.
Item {
    id: row
    property var post
    readonly property var author: app.user(post.user)
    signal userClicked(string userId)

    objectName: "post_" + post.id
    width: parent ? parent.width : 0
    height: Math.max(avatar.height, content.height) + dp(24)

    Image {
        id: avatar
        x: dp(12)
        y: dp(12)
        width: dp(48)
        height: width
        source: app.avatar(row.post.user)
        sourceSize.width: 128
        MouseArea {
            anchors.fill: parent
            onClicked: row.userClicked(row.post.user)
        }
    }

    Column {
        id: content
        anchors.left: avatar.right
        anchors.leftMargin: dp(10)
        anchors.right: parent.right
        anchors.rightMargin: dp(12)
        y: dp(12)
        spacing: dp(6)

        AppText {
            width: parent.width
            elide: Text.ElideRight
            textFormat: Text.StyledText
            text: "<b>" + row.author.name + "</b> <font color='#8899a6'>@" + row.author.handle
                  + " · " + row.post.time + "</font>"
        }
        AppText {
            width: parent.width
            text: row.post.text
            wrapMode: Text.WordWrap
        }
        Row {
            spacing: dp(28)

            Row {
                spacing: dp(6)
                Icon {
                    icon: IconType.retweet
                    size: dp(18)
                    color: "#8899a6"
                }
                AppText {
                    text: row.post.reposts
                    color: "#8899a6"
                    font.pixelSize: sp(13)
                }
            }
            Row {
                spacing: dp(6)
                Icon {
                    objectName: "likeButton_" + row.post.id
                    icon: app.liked[row.post.id] ? IconType.heart : IconType.hearto
                    size: dp(18)
                    color: app.liked[row.post.id] ? "#e0245e" : "#8899a6"
                    MouseArea {
                        anchors.fill: parent
                        anchors.margins: -dp(8)
                        onClicked: app.toggleLike(row.post.id)
                    }
                }
                AppText {
                    objectName: "likeCount_" + row.post.id
                    text: row.post.likes
                    color: app.liked[row.post.id] ? "#e0245e" : "#8899a6"
                    font.pixelSize: sp(13)
                }
            }
        }
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: "#e1e8ed"
    }
}
