import QtQuick 2.12
import OrvixApps 1.0
import "sectionheadings.js" as Headings

// The heading of a list section: the section's value on the section background, with dividers
// on iOS.
Item {
    id: sectionItem

    property string title: typeof section !== "undefined" && section !== null ? section : ""
    property StyleSimpleSection style: StyleSimpleSection {}
    property alias textItem: label

    signal selected(string section)

    readonly property real __dividerHeight: style.dividerHeight
                                            / (typeof devicePixelRatio !== "undefined" ? devicePixelRatio : 1)

    enabled: style.enabled
    width: ListView.view ? ListView.view.width : parent ? parent.width : 0
    // Hidden on its own, a heading takes no room; inside a hidden list (a page under the one
    // pushed over it) it keeps its height: the list places the heading's row below it when it
    // makes the heading, and does not move the row when the heading's height changes later.
    height: visible || (parent && !parent.visible) ? __fullHeight : 0

    readonly property real __fullHeight: Theme.dp(style.totalHeight)
    property bool __completed: false
    Component.onCompleted: __completed = true
    on__FullHeightChanged: {
        if (__completed)
            Headings.headingResized(ListView.view)
    }

    Rectangle {
        anchors.fill: parent
        color: area.pressed ? sectionItem.style.selectedBackgroundColor
                            : sectionItem.style.backgroundColor
    }

    Rectangle {
        visible: sectionItem.style.showDividers
        width: parent.width
        height: sectionItem.__dividerHeight
        color: sectionItem.style.dividerColor
    }

    AppText {
        id: label
        anchors.fill: parent
        anchors.leftMargin: Theme.dp(sectionItem.style.indent)
        anchors.rightMargin: Theme.dp(sectionItem.style.indent)
        anchors.bottomMargin: Theme.dp(sectionItem.style.textBottomMargin)
        text: sectionItem.title
        textFormat: Text.PlainText
        wrapMode: Text.NoWrap
        elide: Text.ElideRight
        horizontalAlignment: sectionItem.style.textHorizontalAlignment
        verticalAlignment: sectionItem.style.textVerticalAlignment
        color: sectionItem.style.textColor
        font.pixelSize: Theme.sp(sectionItem.style.fontSize)
        font.bold: sectionItem.style.fontBold
        font.capitalization: sectionItem.style.fontCapitalization
    }

    Rectangle {
        visible: sectionItem.style.showDividers
        y: sectionItem.height - height
        width: parent.width
        height: sectionItem.__dividerHeight
        color: sectionItem.style.dividerColor
    }

    MouseArea {
        id: area
        anchors.fill: parent
        onClicked: sectionItem.selected(sectionItem.title)
    }
}
