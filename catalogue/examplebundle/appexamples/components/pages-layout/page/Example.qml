import QtQuick 2.12
import Zento 3.0

// Pages in a NavigationStack: each page has its title in the navigation bar, pushes a deeper
// page with a button, and goes back with the bar's back button.
App {
    id: app
    objectName: "page-basic"

    NavigationStack {
        id: stack
        initialPage: numberedPage.createObject(null, { "level": 1 })
    }

    Component {
        id: numberedPage
        Page {
            property int level: 1
            title: "Page " + level
            backgroundColor: Qt.hsla(level / 8, 0.5, 0.92, 1)

            Column {
                anchors.centerIn: parent
                spacing: dp(12)
                AppText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "This is page " + level + " of the stack (depth " + stack.depth + ")"
                }
                AppButton {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Push page " + (level + 1)
                    onClicked: stack.push(numberedPage, { "level": level + 1 })
                }
            }
        }
    }
}
