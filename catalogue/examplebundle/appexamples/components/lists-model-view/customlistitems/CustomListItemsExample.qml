import QtQuick 2.12
import Zento 3.0

// A list with a delegate of its own: a coloured avatar, two lines of text and a like button
// that counts per row.
App {
    ListModel {
        id: people
        ListElement { name: "Ada"; role: "Engineer"; shade: "#3f51b5"; likes: 0 }
        ListElement { name: "Grace"; role: "Admiral"; shade: "#e91e63"; likes: 2 }
        ListElement { name: "Linus"; role: "Maintainer"; shade: "#009688"; likes: 1 }
        ListElement { name: "Margaret"; role: "Director"; shade: "#ff9800"; likes: 5 }
    }

    NavigationStack {
        Page {
            title: "Custom List Items"

            AppListView {
                anchors.fill: parent
                model: people
                delegate: Item {
                    width: parent ? parent.width : 0
                    height: dp(72)
                    Rectangle {
                        id: avatar
                        x: dp(16)
                        anchors.verticalCenter: parent.verticalCenter
                        width: dp(44); height: width; radius: width / 2
                        color: shade
                        AppText { anchors.centerIn: parent; color: "white"; text: name.charAt(0) }
                    }
                    Column {
                        anchors.left: avatar.right
                        anchors.leftMargin: dp(12)
                        anchors.verticalCenter: parent.verticalCenter
                        AppText { text: name; font.bold: true }
                        AppText { text: role; color: Theme.secondaryTextColor; font.pixelSize: sp(13) }
                    }
                    AppButton {
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        flat: true
                        icon: IconType.heart
                        text: likes
                        onClicked: people.setProperty(index, "likes", likes + 1)
                    }
                    Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Theme.dividerColor }
                }
            }
        }
    }
}
