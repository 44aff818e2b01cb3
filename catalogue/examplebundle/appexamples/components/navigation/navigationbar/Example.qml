import QtQuick 2.12
import Zento 3.0

// The NavigationBar of a NavigationStack: its title follows the page, its colour is set by
// the theme, and it can be hidden per page.
App {
    id: app
    objectName: "navigationbar-basic"

    onInitTheme: Theme.navigationBar.backgroundColor = "#00897b"

    NavigationStack {
        id: stack
        Page {
            id: page
            title: "Navigation Bar"
            navigationBarHidden: !showBar.checked

            Column {
                anchors.centerIn: parent
                spacing: dp(12)
                Row {
                    spacing: dp(8)
                    AppSwitch { id: showBar; checked: true }
                    AppText { text: "Show the bar"; anchors.verticalCenter: parent.verticalCenter }
                }
                AppTextField {
                    width: dp(220)
                    placeholderText: "Bar title"
                    onTextChanged: page.title = text || "Navigation Bar"
                }
                AppText { text: "Bar height: " + Math.round(stack.navigationBar.height) + " px" }
            }
        }
    }
}
