import QtQuick 2.12
import Zento 3.0

// IconButtonBarItems in the navigation bar: a heart that counts likes and a bell that toggles.
App {
    id: app
    objectName: "iconbuttonbaritem-basic"

    property int likes: 0
    property bool notify: true

    NavigationStack {
        Page {
            title: "Icon Buttons"
            rightBarItem: NavigationBarRow {
                IconButtonBarItem {
                    icon: IconType.heart
                    title: "Like"
                    onClicked: app.likes++
                }
                IconButtonBarItem {
                    icon: app.notify ? IconType.bell : IconType.bellslash
                    title: "Notifications"
                    onClicked: app.notify = !app.notify
                }
            }

            Column {
                anchors.centerIn: parent
                spacing: dp(8)
                AppText { text: "Likes: " + app.likes }
                AppText { text: "Notifications " + (app.notify ? "on" : "off") }
            }
        }
    }
}
