import QtQuick 2.12
import QtQuick.Controls 2.12 as QC2
import Zento 3.0

// A PageControl under a swipe view: its dots follow the page shown, and tapping a dot shows
// that page.
App {
    id: app
    objectName: "pagecontrol-basic"

    NavigationStack {
        Page {
            title: "PageControl"

            QC2.SwipeView {
                id: pages
                anchors { fill: parent; bottomMargin: dp(48) }
                clip: true
                Repeater {
                    model: ["#26a69a", "#ab47bc", "#ffa726", "#5c6bc0"]
                    Rectangle {
                        color: modelData
                        AppText {
                            anchors.centerIn: parent
                            color: "white"
                            font.pixelSize: sp(28)
                            text: "Page " + (index + 1)
                        }
                    }
                }
            }

            PageControl {
                anchors { bottom: parent.bottom; horizontalCenter: parent.horizontalCenter; bottomMargin: dp(16) }
                pages: pages.count
                currentPage: pages.currentIndex
                clickableIndicator: true
                onPageSelected: pages.currentIndex = index
            }
        }
    }
}
