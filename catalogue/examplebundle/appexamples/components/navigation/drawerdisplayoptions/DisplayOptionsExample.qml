import QtQuick 2.12
import Zento 3.0

// The display options of the navigation drawer: switches turn on tabs as well, and let the
// drawer shrink to icons when it stays open beside the content on wide windows.
App {
    id: app
    objectName: "drawerdisplayoptions-basic"

    // The pages of a navigation item are built apart from the navigation: their switches keep
    // their state here, where the navigation can see it.
    property bool tabsAsWell: false
    property bool minifyEnabled: false

    Navigation {
        id: navigation
        navigationMode: app.tabsAsWell ? navigationModeTabsAndDrawer : navigationModeDrawer
        drawerMinifyEnabled: app.minifyEnabled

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
                            AppSwitch {
                                objectName: "tabsSwitch"
                                checked: app.tabsAsWell
                                onToggled: app.tabsAsWell = checked
                            }
                            AppText { text: "Tabs as well as the drawer"; anchors.verticalCenter: parent.verticalCenter }
                        }
                        Row {
                            spacing: dp(8)
                            AppSwitch {
                                objectName: "minifySwitch"
                                checked: app.minifyEnabled
                                onToggled: app.minifyEnabled = checked
                            }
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
