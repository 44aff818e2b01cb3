import QtQuick 2.12
import Zento 3.0

// The direct messages, one row per conversation.
ListPage {
    id: page
    title: "Messages"

    model: JsonListModel {
        keyField: "id"
        source: app.network.messages
        fields: ["id", "user", "time", "text"]
    }

    delegate: Item {
        width: parent ? parent.width : 0
        height: dp(72)

        Image {
            id: avatar
            x: dp(12)
            anchors.verticalCenter: parent.verticalCenter
            width: dp(48)
            height: width
            source: app.avatar(model.user)
            sourceSize.width: 128
        }
        Column {
            anchors.left: avatar.right
            anchors.leftMargin: dp(10)
            anchors.right: parent.right
            anchors.rightMargin: dp(12)
            anchors.verticalCenter: parent.verticalCenter
            spacing: dp(4)
            AppText {
                width: parent.width
                textFormat: Text.StyledText
                text: "<b>" + app.user(model.user).name + "</b> <font color='#8899a6'>· " + model.time + "</font>"
            }
            AppText {
                width: parent.width
                text: model.text
                color: "#657786"
                elide: Text.ElideRight
            }
        }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: "#e1e8ed"
        }
        MouseArea {
            anchors.fill: parent
            onClicked: page.navigationStack.push(Qt.resolvedUrl("ProfilePage.qml"), { "userId": model.user })
        }
    }
}
