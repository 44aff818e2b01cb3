import QtQuick 2.12
import Zento 3.0

// A user's profile: banner, avatar, bio, counts and the user's posts.
ListPage {
    id: page
    property string userId
    readonly property var profile: app.user(userId)
    title: profile.name

    model: JsonListModel {
        keyField: "id"
        source: app.posts.filter(function (post) { return post.user === page.userId })
        fields: ["id", "user", "time", "text", "likes", "reposts"]
    }

    listView.header: Column {
        width: parent ? parent.width : 0
        spacing: dp(6)

        Item {
            width: parent.width
            height: dp(150)
            Image {
                width: parent.width
                height: dp(110)
                fillMode: Image.PreserveAspectCrop
                source: Qt.resolvedUrl("../../assets/banner.png")
            }
            Rectangle {
                x: dp(12)
                y: dp(70)
                width: dp(80)
                height: width
                radius: width / 2
                color: "white"
                Image {
                    anchors.centerIn: parent
                    width: parent.width - dp(6)
                    height: width
                    source: app.avatar(page.userId)
                }
            }
        }
        AppText {
            x: dp(12)
            text: page.profile.name
            font.bold: true
            font.pixelSize: sp(20)
        }
        AppText {
            x: dp(12)
            text: "@" + page.profile.handle
            color: "#8899a6"
        }
        AppText {
            x: dp(12)
            width: parent.width - dp(24)
            text: page.profile.bio
            wrapMode: Text.WordWrap
        }
        AppText {
            x: dp(12)
            bottomPadding: dp(10)
            textFormat: Text.StyledText
            text: "<b>" + page.profile.following + "</b> Following   <b>" + page.profile.followers + "</b> Followers"
        }
        Rectangle {
            width: parent.width
            height: 1
            color: "#e1e8ed"
        }
    }

    delegate: PostRow {
        post: ({ "id": model.id, "user": model.user, "time": model.time, "text": model.text,
                 "likes": model.likes, "reposts": model.reposts })
    }
}
