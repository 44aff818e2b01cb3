import QtQuick 2.12
import Zento 3.0

// NavigationItems with icons, a badge and one hidden entry; a switch shows the hidden entry
// and the badge counts the visits of the first entry.
App {
    id: app
    objectName: "navigationitem-basic"

    property int visits: 0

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
                        AppSwitch { id: secretSwitch }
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
            showItem: secretSwitch.checked
            NavigationStack {
                Page { title: "Secret"; AppText { anchors.centerIn: parent; text: "Found it" } }
            }
        }
    }
}
