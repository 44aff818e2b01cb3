import QtQuick 2.12
import Zento 3.0

// NavigationItems with icons, a badge and one hidden entry; a switch shows the hidden entry
// and the badge counts the visits of the first entry.
App {
    id: app
    objectName: "navigationitem-basic"

    property int visits: 0
    // The pages of a navigation item are built apart from the item: their switch keeps its state
    // here, where the hidden item can see it.
    property bool secretShown: false

    Navigation {
        navigationMode: navigationModeTabs

        NavigationItem {
            title: "Visits"
            icon: IconType.eye
            badgeValue: "" + app.visits
            onSelected: app.visits++
            NavigationStack {
                Page {
                    title: "Visits"
                    Row {
                        anchors.centerIn: parent
                        spacing: dp(8)
                        AppSwitch {
                            objectName: "secretSwitch"
                            checked: app.secretShown
                            onToggled: app.secretShown = checked
                        }
                        AppText { text: "Show the secret tab"; anchors.verticalCenter: parent.verticalCenter }
                    }
                }
            }
        }
        NavigationItem {
            title: "Other"
            icon: IconType.circle
            NavigationStack {
                Page { title: "Other"; AppText { anchors.centerIn: parent; text: "Go back to the first tab" } }
            }
        }
        NavigationItem {
            title: "Secret"
            icon: IconType.lock
            showItem: app.secretShown
            NavigationStack {
                Page { title: "Secret"; AppText { anchors.centerIn: parent; text: "Found it" } }
            }
        }
    }
}
