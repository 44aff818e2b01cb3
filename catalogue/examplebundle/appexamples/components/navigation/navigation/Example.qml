import QtQuick 2.12
import Zento 3.0

// The app's main Navigation with three entries, shown as a drawer or as tabs in the
// platform's style; each entry keeps its own page stack, and the current entry is shown.
App {
    id: app
    objectName: "navigation-basic"

    Navigation {
        id: navigation

        NavigationItem {
            title: "Home"
            icon: IconType.home
            NavigationStack {
                Page {
                    title: "Home"
                    AppText { anchors.centerIn: parent; text: "Entry " + (navigation.currentIndex + 1) + " of " + navigation.count }
                }
            }
        }
        NavigationItem {
            title: "Messages"
            icon: IconType.envelope
            badgeValue: "3"
            NavigationStack {
                Page {
                    title: "Messages"
                    AppText { anchors.centerIn: parent; text: "3 unread messages" }
                }
            }
        }
        NavigationItem {
            title: "Profile"
            icon: IconType.user
            NavigationStack {
                Page {
                    title: "Profile"
                    AppText { anchors.centerIn: parent; text: "Your profile" }
                }
            }
        }
    }
}
