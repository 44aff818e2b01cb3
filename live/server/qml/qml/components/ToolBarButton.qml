import QtQuick 2.12
import Zento 3.0

// A tool bar button: an icon over a small label. A toggle shows a green bar under the label
// while it is on. A button whose address setting is empty is shown disabled and names the
// setting in its tool tip.
Item {
    id: button

    property string icon: ""
    property color iconColor: Config.textColor
    property string text: ""
    property bool toggle: false
    property bool checked: false
    // The setting that holds the address this button opens, while that setting is empty.
    property alias missingSetting: hint.setting
    readonly property bool available: !hint.missing

    readonly property bool isToolBarButton: true

    signal clicked

    // A tool bar row may narrow its buttons to fit the window.
    width: parent && parent.buttonWidth !== undefined ? parent.buttonWidth : Config.toolBarButtonWidth
    height: Config.toolBarHeight
    opacity: available && enabled ? 1 : 0.4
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
            width: Math.min(implicitWidth, button.width - 4)
            elide: Text.ElideRight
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
        id: mouseArea
        anchors.fill: parent
        hoverEnabled: true
        onClicked: {
            if (hint.missing)
                hint.warn(button.text)
            else
                button.clicked()
        }
        Rectangle {
            anchors.fill: parent
            color: "#fff"
            opacity: !button.available ? 0 : parent.pressed ? 0.15 : parent.containsMouse ? 0.07 : 0
        }
    }

    SettingHint {
        id: hint
        hovered: mouseArea.containsMouse
    }
}
