import QtQuick 2.12
import OrvixApps 1.0

// Covers the right column of the two-column components stack until a category is chosen.
Rectangle {
    color: Theme.navigationBar.backgroundColor

    Column {
        anchors.centerIn: parent
        spacing: Theme.dp(15)
        opacity: 0.5

        Icon {
            anchors.horizontalCenter: parent.horizontalCenter
            icon: IconType.list
            size: Theme.dp(70)
        }
        AppText {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Theme.dp(280)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: "Select a category from the list to browse its components."
        }
    }
}
