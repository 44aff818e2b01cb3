import QtQuick 2.12
import Zento 3.0

// A custom NavigationBarItem: a small coloured counter badge in the bar that counts the taps
// on the page's button.
App {
    id: app
    objectName: "navigationbaritem-basic"

    property int items: 0

    NavigationStack {
        Page {
            title: "Bar Item"
            rightBarItem: NavigationBarItem {
                contentWidth: badge.width
                Rectangle {
                    id: badge
                    anchors.centerIn: parent
                    width: dp(32); height: dp(24)
                    radius: height / 2
                    color: "#ffca28"
                    AppText { anchors.centerIn: parent; text: app.items; font.bold: true }
                }
            }

            AppButton {
                anchors.centerIn: parent
                text: "Add to cart"
                onClicked: app.items++
            }
        }
    }
}
