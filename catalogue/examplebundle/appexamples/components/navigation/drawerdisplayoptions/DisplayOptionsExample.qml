import QtQuick 2.12
import Zento 3.0

// The display options of the navigation drawer: switches turn on tabs as well, and let the
// drawer shrink to icons when it stays open beside the content on wide windows.
App {
    id: app
    objectName: "drawerdisplayoptions-basic"

    Navigation {
        id: navigation
        navigationMode: tabsSwitch.checked ? navigationModeTabsAndDrawer : navigationModeDrawer
        drawerMinifyEnabled: minifySwitch.checked

        NavigationItem {
            title: "Options"
            icon: IconType.sliders
            NavigationStack {
                Page {
                    title: "Drawer Options"
                    Column {
                        anchors.centerIn: parent
                        spacing: dp(12)
                        Row {
                            spacing: dp(8)
                            AppSwitch { id: tabsSwitch }
                            AppText { text: "Tabs as well as the drawer"; anchors.verticalCenter: parent.verticalCenter }
                        }
                        Row {
                            spacing: dp(8)
                            AppSwitch { id: minifySwitch }
                            AppText { text: "Drawer can shrink to icons"; anchors.verticalCenter: parent.verticalCenter }
                        }
                        AppText {
                            text: "Tabs shown: " + navigation.tabsVisible + ", drawer shown: " + navigation.drawerVisible
                        }
                    }
                }
            }
        }
        NavigationItem {
            title: "About"
            icon: IconType.info
            NavigationStack {
                Page { title: "About"; AppText { anchors.centerIn: parent; text: "A second entry" } }
            }
        }
    }
}
