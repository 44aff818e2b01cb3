import QtQuick 2.12
import QtQuick.Controls 2.12 as QC2
import Zento 3.0

// An AppTabBar over a swipe view: tapping a tab shows its page, and swiping the pages
// selects the tab.
App {
    id: app
    objectName: "apptabbar-basic"

    NavigationStack {
        Page {
            title: "AppTabBar"

            AppTabBar {
                id: tabs
                width: parent.width
                contentContainer: pages
                AppTabButton { text: "Music" }
                AppTabButton { text: "Films" }
                AppTabButton { text: "Books" }
            }

            QC2.SwipeView {
                id: pages
                anchors { top: tabs.bottom; bottom: parent.bottom; left: parent.left; right: parent.right }
                clip: true

                Repeater {
                    model: [["Music", "#ef5350"], ["Films", "#42a5f5"], ["Books", "#66bb6a"]]
                    Rectangle {
                        color: modelData[1]
                        AppText {
                            anchors.centerIn: parent
                            color: "white"
                            font.pixelSize: sp(24)
                            text: modelData[0] + " (tab " + (index + 1) + ")"
                        }
                    }
                }
            }
        }
    }
}
