import QtQuick 2.12
import Zento 3.0

// Buttons with an icon beside their text: on the left with `icon`, on the right with
// `iconRight`, or an icon alone. Each counts its taps.
App {
    id: app
    objectName: "appbutton-icons"

    property int likes: 0
    property int shares: 0

    NavigationStack {
        Page {
            title: "AppButton with Icons"

            Column {
                anchors.centerIn: parent
                spacing: dp(12)

                AppButton {
                    objectName: "likeButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    icon: IconType.heart
                    text: "Like"
                    onClicked: app.likes++
                }
                AppButton {
                    anchors.horizontalCenter: parent.horizontalCenter
                    iconRight: IconType.share
                    text: "Share"
                    onClicked: app.shares++
                }
                AppButton {
                    anchors.horizontalCenter: parent.horizontalCenter
                    icon: IconType.trash
                    flat: true
                    onClicked: { app.likes = 0; app.shares = 0 }
                }
                AppText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: app.likes + " likes, " + app.shares + " shares"
                }
            }
        }
    }
}
