import QtQuick 2.12
import OrvixApps 1.0

// A form row: a label and a text field on the list row background, with a divider below.
Item {
    id: row

    property alias label: labelItem.text
    property alias value: field.text
    property alias placeHolder: field.placeholderText
    property alias clickEnabled: field.clickEnabled
    property alias textItem: labelItem
    property alias textFieldItem: field
    property StyleSimpleRow style: StyleSimpleRow {}

    signal clicked

    readonly property real __spacing: 2 * Theme.dp(Theme.contentPadding)

    width: parent ? parent.width : implicitWidth
    implicitHeight: Math.max(Theme.dp(style.minimumHeight), labelItem.implicitHeight, field.height)

    Rectangle {
        anchors.fill: parent
        color: row.style.backgroundColor
    }

    AppText {
        id: labelItem
        x: row.__spacing
        width: Math.max(implicitWidth, row.width * 0.2)
        anchors.verticalCenter: parent.verticalCenter
        color: row.style.textColor
        font.pixelSize: Theme.sp(row.style.fontSizeText)
    }

    AppTextField {
        id: field
        anchors.left: labelItem.right
        anchors.leftMargin: row.__spacing
        anchors.right: parent.right
        anchors.rightMargin: row.__spacing
        anchors.verticalCenter: parent.verticalCenter
        onClicked: row.clicked()
    }

    Rectangle {
        objectName: "divider"
        anchors.bottom: parent.bottom
        x: Theme.dp(row.style.dividerLeftSpacing)
        width: parent.width - x
        height: row.style.dividerHeight / (typeof devicePixelRatio !== "undefined" ? devicePixelRatio : 1)
        color: row.style.dividerColor
    }
}
