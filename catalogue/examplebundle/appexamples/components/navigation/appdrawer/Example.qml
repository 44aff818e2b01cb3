import QtQuick 2.12
import Zento 3.0

// An AppDrawer that slides in from the left edge with a few menu entries; choosing one closes
// the drawer and shows it on the page.
App {
    id: app
    objectName: "appdrawer-basic"

    property string chosen: "Inbox"

    NavigationStack {
        Page {
            title: app.chosen
            leftBarItem: IconButtonBarItem {
                icon: IconType.bars
                onClicked: drawer.toggle()
            }

            AppText {
                anchors.centerIn: parent
                width: parent.width - dp(32)
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                text: "Open the drawer with the menu button or a swipe from the left"
            }
        }
    }

    AppDrawer {
        id: drawer
        Rectangle {
            anchors.fill: parent
            color: "#fafafa"
            Column {
                anchors.fill: parent
                anchors.topMargin: dp(24)
                Repeater {
                    model: ["Inbox", "Starred", "Sent", "Archive"]
                    AppListItem {
                        text: modelData
                        onSelected: {
                            app.chosen = modelData
                            drawer.close()
                        }
                    }
                }
            }
        }
    }
}
