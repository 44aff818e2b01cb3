import QtQuick 2.12
import OrvixApps 1.0

// A small action in the social pages: an icon over a short text (for example "Send Message"
// on a profile, or "Play" on a chat message).
Item {
    id: actionButton

    property string text
    property string icon
    property color color: Theme.tintColor
    property color textColor: color

    signal clicked

    implicitWidth: Math.max(Theme.dp(72), label.implicitWidth + Theme.dp(16))
    implicitHeight: (icon !== "" ? iconItem.height + Theme.dp(4) : 0) + label.implicitHeight + Theme.dp(12)

    Column {
        anchors.centerIn: parent
        spacing: Theme.dp(4)

        Icon {
            id: iconItem
            anchors.horizontalCenter: parent.horizontalCenter
            visible: actionButton.icon !== ""
            icon: actionButton.icon
            color: actionButton.color
            size: Theme.dp(22)
        }

        AppText {
            id: label
            anchors.horizontalCenter: parent.horizontalCenter
            text: actionButton.text
            textFormat: Text.PlainText
            color: actionButton.textColor
            fontSize: 13
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: actionButton.clicked()
    }
}
