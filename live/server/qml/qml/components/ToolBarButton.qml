import QtQuick 2.12
import Zento 3.0

// A tool bar button: an icon over a small label. A toggle shows a green bar under the label
// while it is on.
Item {
    id: button

    property string icon: ""
    property color iconColor: Config.textColor
    property string text: ""
    property bool toggle: false
    property bool checked: false

    signal clicked

    width: Config.toolBarButtonWidth
    height: Config.toolBarHeight
    opacity: enabled ? 1 : 0.4
    Accessible.role: Accessible.Button
    Accessible.name: text

    Column {
        anchors.centerIn: parent
        spacing: Config.toolBarLabelSpacing

        Icon {
            anchors.horizontalCenter: parent.horizontalCenter
            icon: button.icon
            color: button.iconColor
            size: Config.toolBarIconSize
        }

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: button.text
            color: Config.textColor
            font.pixelSize: Config.toolBarLabelSize
        }
    }

    Rectangle {
        visible: button.toggle && button.checked
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - 20
        height: 3
        color: Config.greenColor
    }

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        onClicked: button.clicked()
        Rectangle {
            anchors.fill: parent
            color: "#fff"
            opacity: parent.pressed ? 0.15 : parent.containsMouse ? 0.07 : 0
        }
    }
}
