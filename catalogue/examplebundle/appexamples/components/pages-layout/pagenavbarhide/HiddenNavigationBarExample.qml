import QtQuick 2.12
import Zento 3.0

// A page can hide its navigation bar, for a full-screen view, and show it again.
App {
    id: app
    objectName: "pagenavbarhide-basic"

    NavigationStack {
        Page {
            id: page
            title: "Navigation Bar"
            navigationBarHidden: false
            backgroundColor: navigationBarHidden ? "#263238" : Theme.backgroundColor

            Column {
                anchors.centerIn: parent
                spacing: dp(12)
                AppText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    color: page.navigationBarHidden ? "white" : Theme.textColor
                    text: page.navigationBarHidden ? "Full screen" : "With navigation bar"
                }
                AppButton {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: page.navigationBarHidden ? "Show the bar" : "Hide the bar"
                    onClicked: page.navigationBarHidden = !page.navigationBarHidden
                }
            }
        }
    }
}
