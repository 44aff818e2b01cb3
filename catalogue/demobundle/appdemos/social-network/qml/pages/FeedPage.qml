import QtQuick 2.12
import Zento 3.0

// The home feed, newest first, with a line to post something.
ListPage {
    id: page
    title: "Home"

    model: JsonListModel {
        keyField: "id"
        source: app.posts
        fields: ["id", "user", "time", "text", "likes", "reposts"]
    }

    listView.header: Item {
        width: parent ? parent.width : 0
        height: dp(64)

        Image {
            id: me
            x: dp(12)
            anchors.verticalCenter: parent.verticalCenter
            width: dp(40)
            height: width
            source: app.avatar(app.network.me)
            sourceSize.width: 128
        }
        AppTextField {
            id: input
            objectName: "postInput"
            anchors.left: me.right
            anchors.leftMargin: dp(10)
            anchors.right: parent.right
            anchors.rightMargin: dp(12)
            anchors.verticalCenter: parent.verticalCenter
            placeholderText: "What's happening?"
            onAccepted: {
                app.addPost(text)
                text = ""
            }
        }
    }

    delegate: PostRow {
        post: ({ "id": model.id, "user": model.user, "time": model.time, "text": model.text,
                 "likes": model.likes, "reposts": model.reposts })
        onUserClicked: page.navigationStack.push(Qt.resolvedUrl("ProfilePage.qml"), { "userId": userId })
    }
}
