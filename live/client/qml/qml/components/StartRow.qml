import QtQuick 2.12
import Zento 3.0

// One selectable row of the start screen's pages: an optional round icon, a text and a
// detail line.
Rectangle {
    id: row

    property string text: ""
    property string detailText: ""
    property string icon: ""
    property color textColor: Theme.textColor
    property bool roundIcon: false

    signal selected

    width: parent ? parent.width : 0
    height: Math.max(Theme.dp(Theme.listItem.minimumHeight),
                     textColumn.height + 2 * Theme.dp(Theme.listItem.spacing))
    color: touch.pressed ? Theme.listItem.selectedBackgroundColor : Theme.listItem.backgroundColor

    Rectangle {
        id: iconBackground
        visible: row.icon !== ""
        anchors.left: parent.left
        anchors.leftMargin: Theme.dp(Theme.listItem.indent)
        anchors.verticalCenter: parent.verticalCenter
        width: Theme.dp(row.roundIcon ? 36 : Theme.listItem.iconSize)
        height: width
        radius: row.roundIcon ? width / 2 : 0
        color: row.roundIcon ? Theme.secondaryBackgroundColor : "transparent"

        Icon {
            anchors.centerIn: parent
            icon: row.icon
            color: row.textColor
            size: Theme.dp(Theme.listItem.iconSize)
        }
    }

    Column {
        id: textColumn
        anchors.left: iconBackground.visible ? iconBackground.right : parent.left
        anchors.leftMargin: Theme.dp(Theme.listItem.indent)
        anchors.right: parent.right
        anchors.rightMargin: Theme.dp(Theme.listItem.indent)
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.dp(Theme.listItem.textVerticalSpacing)

        AppText {
            width: parent.width
            color: row.textColor
            elide: Text.ElideRight
            text: row.text
        }

        AppText {
            width: parent.width
            visible: text !== ""
            color: Theme.secondaryTextColor
            font.pixelSize: Theme.sp(Theme.listItem.fontSizeDetailText)
            elide: Text.ElideRight
            text: row.detailText
        }
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: Theme.dividerColor
    }

    MouseArea {
        id: touch
        anchors.fill: parent
        onClicked: row.selected()
    }
}
