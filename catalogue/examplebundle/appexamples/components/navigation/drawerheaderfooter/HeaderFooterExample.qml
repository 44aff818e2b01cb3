import QtQuick 2.12
import Zento 3.0

// The drawer of a Navigation with its own header (a profile card) and footer (a sign-out
// button); the footer's button counts its uses.
App {
    id: app
    objectName: "drawerheaderfooter-basic"

    property int signOuts: 0

    Navigation {
        navigationMode: navigationModeDrawer
        headerView: Rectangle {
            height: dp(120)
            color: Theme.tintColor
            Column {
                anchors.left: parent.left
                anchors.bottom: parent.bottom
                anchors.margins: dp(16)
                AppText { text: "Alex Example"; color: "white"; font.bold: true }
                AppText { text: "alex@example.org"; color: "white" }
            }
        }
        footerView: AppButton {
            text: "Sign out (" + app.signOuts + ")"
            flat: true
            onClicked: app.signOuts++
        }

        NavigationItem {
            title: "Home"
            icon: IconType.home
            NavigationStack {
                Page {
                    title: "Home"
                    AppText { anchors.centerIn: parent; text: "Open the drawer to see its header and footer" }
                }
            }
        }
        NavigationItem {
            title: "Settings"
            icon: IconType.cog
            NavigationStack {
                Page {
                    title: "Settings"
                    AppText { anchors.centerIn: parent; text: "Signed out " + app.signOuts + " times" }
                }
            }
        }
    }
}
