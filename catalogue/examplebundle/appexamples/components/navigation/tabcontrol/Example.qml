import QtQuick 2.12
import Zento 3.0

// A TabControl inside a page with three tabs of content; the buttons switch tabs from code and
// the title shows the current one.
App {
    id: app
    objectName: "tabcontrol-basic"

    NavigationStack {
        Page {
            title: "Tab " + (tabs.currentIndex + 1)

            TabControl {
                id: tabs
                anchors.fill: parent

                NavigationItem {
                    title: "Red"
                    Rectangle { anchors.fill: parent; color: "#ffcdd2"; AppText { anchors.centerIn: parent; text: "First tab" } }
                }
                NavigationItem {
                    title: "Green"
                    Rectangle { anchors.fill: parent; color: "#c8e6c9"; AppText { anchors.centerIn: parent; text: "Second tab" } }
                }
                NavigationItem {
                    title: "Blue"
                    Rectangle {
                        anchors.fill: parent
                        color: "#bbdefb"
                        AppButton {
                            anchors.centerIn: parent
                            text: "Back to the first tab"
                            onClicked: tabs.currentIndex = 0
                        }
                    }
                }
            }
        }
    }
}
