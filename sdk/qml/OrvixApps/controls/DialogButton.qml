import QtQuick 2.12
import OrvixApps 1.0

// One action button of a dialog's button row.
Item {
    id: button

    property alias text: label.text
    property alias font: label.font
    readonly property real selfWidth: label.implicitWidth + Theme.dp(48)
    readonly property alias textItem: label

    signal clicked

    implicitWidth: selfWidth
    implicitHeight: Theme.dp(48)
    height: Theme.dp(48)

    // Pressed background: rounded like the dialog's box at the bottom, square at the top.
    Rectangle {
        id: pressedBackground
        anchors.fill: parent
        radius: Theme.dp(Theme.dialog.radius)
        color: Qt.darker(Theme.dialog.backgroundColor, 1.05)
        visible: area.pressed && !Theme.isAndroid

        Rectangle {
            width: parent.width
            height: parent.radius
            color: parent.color
        }
    }

    AppText {
        id: label
        anchors.fill: parent
        anchors.leftMargin: Theme.dp(8)
        anchors.rightMargin: Theme.dp(8)
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.NoWrap
        elide: Text.ElideRight
        color: button.enabled ? Theme.dialog.buttonTextColor : Theme.dialog.buttonTextColorDisabled
        fontSize: Theme.dialog.buttonTextSize
        font.capitalization: Theme.dialog.buttonTextUpperCase ? Font.AllUppercase : Font.MixedCase
        font.bold: Theme.dialog.buttonTextBold
    }

    RippleMouseArea {
        id: area
        anchors.fill: parent
        enabled: button.enabled
        onClicked: button.clicked()
    }
}
