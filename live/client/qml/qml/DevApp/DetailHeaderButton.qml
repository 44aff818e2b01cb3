import QtQuick 2.12
import OrvixApps 1.0

// A flat button of a detail page's header: an icon above a text, sharing the header's width.
Item {
    id: headerButton

    property int share: 3
    property string text
    property string icon

    signal clicked

    width: Math.max(Theme.dp(60), Math.min(Theme.dp(120), parent ? parent.width / share : 0))
    height: parent ? parent.height : Theme.dp(60)

    Rectangle {
        anchors.fill: parent
        color: Theme.selectedBackgroundColor
        visible: area.pressed
    }

    Column {
        anchors.centerIn: parent
        spacing: Theme.dp(4)
        Icon {
            anchors.horizontalCenter: parent.horizontalCenter
            icon: headerButton.icon
            color: Theme.tintColor
        }
        AppText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: headerButton.text
            color: Theme.tintColor
            font.pixelSize: Theme.sp(12)
        }
    }

    MouseArea {
        id: area
        anchors.fill: parent
        onClicked: headerButton.clicked()
    }
}
