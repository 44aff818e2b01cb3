import QtQuick 2.12
import Zento 3.0

// Bottom tabs on every platform, Android included (whose own style puts tabs at the top):
// the Navigation shows only tabs, placed at the bottom edge.
App {
    id: app
    objectName: "navigation-bottom-android"

    Navigation {
        id: navigation
        navigationMode: navigationModeTabs
        tabPosition: Qt.BottomEdge

        NavigationItem {
            title: "Feed"
            icon: IconType.rss
            NavigationStack {
                Page {
                    title: "Feed"
                    AppText {
                        anchors.centerIn: parent
                        text: "Feed: tab " + (navigation.currentIndex + 1) + " at the bottom"
                    }
                }
            }
        }
        NavigationItem {
            title: "Search"
            icon: IconType.search
            NavigationStack {
                Page {
                    title: "Search"
                    AppText {
                        anchors.centerIn: parent
                        text: "Search: tab " + (navigation.currentIndex + 1) + " at the bottom"
                    }
                }
            }
        }
        NavigationItem {
            title: "Saved"
            icon: IconType.bookmark
            NavigationStack {
                Page {
                    title: "Saved"
                    AppText {
                        anchors.centerIn: parent
                        text: "Saved: tab " + (navigation.currentIndex + 1) + " at the bottom"
                    }
                }
            }
        }
    }
}
