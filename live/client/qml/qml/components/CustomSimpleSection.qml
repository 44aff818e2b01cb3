import QtQuick 2.12
import Zento 3.0

// A list section header in the start screen's colours.
Item {
    id: sectionItem

    property string title: typeof section !== "undefined" && section !== null ? section : ""
    property alias textItem: titleText

    width: parent ? parent.width : 0
    height: Theme.dp(Theme.listSection.totalHeight)

    Rectangle {
        anchors.fill: parent
        color: Theme.secondaryBackgroundColor
        Behavior on color {
            ColorAnimation { duration: 150; easing.type: Easing.InOutQuad }
        }
    }

    AppText {
        id: titleText
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: Theme.dp(Theme.listSection.indent)
        anchors.bottomMargin: Theme.dp(Theme.listSection.textBottomMargin)
        color: Theme.secondaryTextColor
        font.bold: Theme.listSection.fontBold
        font.pixelSize: Theme.sp(Theme.listSection.fontSize)
        font.capitalization: Theme.listSection.fontCapitalization
        maximumLineCount: 1
        elide: Text.ElideRight
        text: sectionItem.title
        visible: text !== ""
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: Theme.dividerColor
    }
}
