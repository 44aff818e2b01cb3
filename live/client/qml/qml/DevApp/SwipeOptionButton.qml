import QtQuick 2.12
import OrvixApps 1.0

// A button behind a swipeable catalogue row.
Rectangle {
    id: button

    property string text
    property string icon

    signal clicked

    width: Math.max(Theme.dp(80), label.implicitWidth + Theme.dp(20))
    height: parent ? parent.height : Theme.dp(48)
    color: area.pressed ? Qt.darker(Theme.secondaryBackgroundColor, 1.1) : Theme.secondaryBackgroundColor

    Column {
        anchors.centerIn: parent
        spacing: Theme.dp(4)
        Icon {
            anchors.horizontalCenter: parent.horizontalCenter
            icon: button.icon
            color: Theme.tintColor
        }
        AppText {
            id: label
            anchors.horizontalCenter: parent.horizontalCenter
            text: button.text
            color: Theme.tintColor
            font.pixelSize: Theme.sp(12)
        }
    }

    MouseArea {
        id: area
        anchors.fill: parent
        onClicked: button.clicked()
    }
}
