import QtQuick 2.12
import Zento 3.0

// A page's title can be any item: here an icon beside the title text, in the bar's colour.
App {
    id: app
    objectName: "pagenavbartitleitem-basic"

    property int stars: 0

    NavigationStack {
        Page {
            title: "Favourites"
            titleItem: Row {
                spacing: dp(6)
                Icon {
                    anchors.verticalCenter: parent.verticalCenter
                    icon: IconType.star
                    color: Theme.navigationBar.titleColor
                }
                AppText {
                    anchors.verticalCenter: parent.verticalCenter
                    color: Theme.navigationBar.titleColor
                    font.bold: true
                    text: "Favourites: " + app.stars
                }
            }

            AppButton {
                anchors.centerIn: parent
                text: "Add a star"
                onClicked: app.stars++
            }
        }
    }
}
