import QtQuick 2.12
import Zento 3.0

// A button of the footer: an icon or a coloured mark, a title and a line under it. A button
// with a cool-down stays disabled for that long after a click. A button whose address setting
// is empty is shown disabled and names the setting in its tool tip.
Item {
    id: button

    property string icon: ""
    property string title: ""
    property string subtitle: ""
    property color markColor: "transparent"
    property int coolDown: 0
    // The setting that holds the address this button opens, while that setting is empty.
    property alias missingSetting: hint.setting
    readonly property bool available: !hint.missing

    signal clicked

    height: Config.footerHeight
    width: content.width + 24
    enabled: !coolDownTimer.running
    opacity: available && enabled ? 1 : 0.5
    Accessible.role: Accessible.Button
    Accessible.name: title

    Timer {
        id: coolDownTimer
        interval: button.coolDown
    }

    Row {
        id: content
        anchors.centerIn: parent
        spacing: 8

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            visible: button.icon.length === 0
            width: 4
            height: 30
            color: button.markColor
        }

        Icon {
            anchors.verticalCenter: parent.verticalCenter
            visible: button.icon.length > 0
            icon: button.icon
            color: Config.textColor
            size: 16
        }

        Column {
            anchors.verticalCenter: parent.verticalCenter
            Text {
                text: button.title
                color: Config.textColor
                font.pixelSize: 12
                font.bold: true
            }
            Text {
                visible: text.length > 0
                text: button.subtitle
                color: Config.textColor
                opacity: 0.7
                font.pixelSize: 10
            }
        }
    }

    MouseArea {
        id: mouseArea
        anchors.fill: parent
        hoverEnabled: true
        onClicked: {
            if (hint.missing) {
                hint.warn(button.title)
                return
            }
            if (button.coolDown > 0)
                coolDownTimer.start()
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
