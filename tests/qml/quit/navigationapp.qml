import QtQuick 2.12
import Zento 3.0

// An app with a navigation of two items, each holding a navigation stack, in the given mode
// and theme.
App {
    id: app
    property string platform: ""
    property int mode: -1

    storeWindowGeometry: false
    onInitTheme: {
        if (platform !== "")
            Theme.platform = platform
    }

    Navigation {
        navigationMode: app.mode >= 0 ? app.mode : navigationModeDefault
        NavigationItem {
            title: "First"
            icon: IconType.heart
            NavigationStack {
                Page {
                    title: "First page"
                    AppTabBar {
                        AppTabButton { text: "One" }
                        AppTabButton { text: "Two" }
                    }
                }
            }
        }
        NavigationItem {
            title: "Second"
            icon: IconType.star
            NavigationStack {
                splitView: true
                Page { title: "Second page" }
            }
        }
    }
}
