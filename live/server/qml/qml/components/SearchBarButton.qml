import QtQuick 2.12
import Zento 3.0

// A small button of the search bar: a text or an icon, highlighted while checked.
Rectangle {
    id: button

    property string text: ""
    property string icon: ""
    property bool checked: false

    signal clicked

    width: Theme.dp(26)
    height: Theme.dp(24)
    radius: 3
    color: checked ? Config.tintColor : mouseArea.containsMouse ? "#555" : "transparent"
    opacity: enabled ? 1 : 0.4
    Accessible.role: Accessible.Button
    Accessible.name: text

    Text {
        anchors.centerIn: parent
        visible: button.icon.length === 0
        text: button.text
        color: Config.textColor
        font.pixelSize: 12
        font.bold: true
    }

    Icon {
        anchors.centerIn: parent
        visible: button.icon.length > 0
        icon: button.icon
        color: Config.textColor
        size: 12
    }

    MouseArea {
        id: mouseArea
        anchors.fill: parent
        hoverEnabled: true
        onClicked: button.clicked()
    }
}
