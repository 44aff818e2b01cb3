import QtQuick 2.12
import Zento 3.0

// The friends' latest workouts and the user's shared ones, with likes.
Page {
    id: page
    title: "Feed"

    readonly property var posts: {
        var own = app.workouts.filter(function (w) { return w.shared }).map(function (w) {
            return { "id": "own_" + w.id, "name": "You", "avatar": "me.png", "sport": w.sport,
                     "title": w.title, "metres": w.metres, "seconds": w.seconds,
                     "when": Qt.formatDate(new Date(w.date), "d MMM"), "likes": 0 }
        })
        return own.concat(app.samples.feed)
    }

    AppListView {
        objectName: "feedList"
        anchors.fill: parent
        model: page.posts
        spacing: dp(8)
        delegate: AppPaper {
            objectName: "post_" + modelData.id
            x: dp(10)
            width: ListView.view.width - dp(20)
            height: postColumn.height + dp(24)

            Row {
                id: postColumn
                x: dp(12)
                y: dp(12)
                spacing: dp(12)
                width: parent.width - dp(24)

                AppImage {
                    width: dp(48)
                    height: width
                    source: Qt.resolvedUrl("../../assets/avatars/" + modelData.avatar)
                }

                Column {
                    width: parent.width - dp(60) - like.width
                    spacing: dp(2)
                    AppText {
                        text: modelData.name + " · " + modelData.when
                        color: Theme.secondaryTextColor
                        font.pixelSize: sp(12)
                    }
                    AppText {
                        width: parent.width
                        text: modelData.title
                        font.bold: true
                        elide: Text.ElideRight
                    }
                    AppText {
                        text: modelData.sport + " · " + app.formatDistance(modelData.metres)
                              + " · " + app.formatPace(modelData.seconds, modelData.metres)
                        font.pixelSize: sp(13)
                    }
                }

                Column {
                    id: like
                    IconButton {
                        objectName: "like_" + modelData.id
                        icon: app.liked[modelData.id] ? IconType.heart : IconType.hearto
                        color: "#d81b60"
                        onClicked: app.toggleLike(modelData.id)
                    }
                    AppText {
                        objectName: "likes_" + modelData.id
                        anchors.horizontalCenter: parent.horizontalCenter
                        font.pixelSize: sp(12)
                        text: modelData.likes + (app.liked[modelData.id] ? 1 : 0)
                    }
                }
            }
        }
    }
}
