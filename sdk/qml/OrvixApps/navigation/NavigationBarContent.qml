import QtQuick 2.12
import OrvixApps 1.0

// One layer of a navigation bar's content: left slot (back button or left item), centred or
// left-aligned title, and right slot. The bar holds two: the current page's and, during iOS
// transitions, the previous page's.
Item {
    id: content

    property var bar: null
    property Item leftBarItem: null
    property Item titleItem: null
    property Item rightBarItem: null
    property bool backButtonVisible: false
    property real titleShift: 0
    readonly property alias backButton: backButton

    readonly property real __padding: Theme.dp(bar.defaultBarItemPadding)
    readonly property real __leftWidth: backButtonVisible ? backButton.width
                                      : leftBarItem && leftBarItem.visible ? leftBarItem.width : 0
    readonly property real __rightWidth: rightBarItem && rightBarItem.visible ? rightBarItem.width : 0
    readonly property real __titleNaturalWidth: !titleItem ? 0
                                              : titleItem.__isDefaultTitleItem === true
                                                ? titleItem.implicitWidth : titleItem.width
    readonly property bool __rowWithMore: !!rightBarItem && rightBarItem.__isNavigationBarRow === true
                                          && !!rightBarItem.showMoreButton
    readonly property real __leftPart: __leftWidth > 0 ? __leftWidth + Theme.dp(bar.titleLeftMargin)
                                                       : __padding
    readonly property real __rightPart: __rightWidth > 0 ? __rightWidth : __padding
    readonly property real titleWidth: bar.titleAlignLeft
                                       ? (__rowWithMore ? __titleNaturalWidth
                                                        : Math.max(0, Math.min(__titleNaturalWidth,
                                                                               width - __leftPart - __rightPart)))
                                       : Math.max(0, Math.min(__titleNaturalWidth,
                                                              width - 2 * Math.max(__leftWidth, __rightWidth)))
    readonly property real titleX: bar.titleAlignLeft ? __leftPart : (width - titleWidth) / 2 + titleShift / 2
    readonly property real availableWidth: bar.titleAlignLeft ? width - titleX - titleWidth
                                                              : (width - titleWidth) / 2

    property Item __shownLeft: null
    property Item __shownTitle: null
    property Item __shownRight: null

    onLeftBarItemChanged: __shownLeft = __place(__shownLeft, leftBarItem, leftSlot)
    onTitleItemChanged: __shownTitle = __place(__shownTitle, titleItem, titleSlot)
    onRightBarItemChanged: __shownRight = __place(__shownRight, rightBarItem, rightSlot)
    Component.onCompleted: {
        __shownLeft = __place(null, leftBarItem, leftSlot)
        __shownTitle = __place(null, titleItem, titleSlot)
        __shownRight = __place(null, rightBarItem, rightSlot)
    }

    // Moves an item into a slot; the item shown there before leaves the bar unless another
    // layer took it meanwhile.
    function __place(oldItem, newItem, slot) {
        if (oldItem && oldItem !== newItem && oldItem.parent === slot)
            oldItem.parent = null
        if (newItem)
            newItem.parent = slot
        return newItem
    }

    Item {
        id: leftSlot
        width: content.backButtonVisible ? 0 : content.__leftWidth
        height: parent.height
    }

    ButtonBarItem {
        id: backButton
        visible: content.backButtonVisible
        enabled: visible
        itemColor: content.bar.itemColor
        contentItem: Loader {
            sourceComponent: content.bar.backButtonItem
            property bool pressed: backButton.pressed
        }
        onClicked: content.bar.__popStack()
    }

    Item {
        id: titleSlot
        x: content.titleX
        width: content.titleWidth
        height: parent.height
        clip: content.titleWidth < content.__titleNaturalWidth

        onChildrenChanged: content.__layoutTitle()
        Component.onCompleted: content.__layoutTitle()

        MouseArea {
            anchors.fill: parent
            enabled: Theme.isAndroid && content.backButtonVisible
            onClicked: content.bar.__popStack()
        }
    }

    Item {
        id: rightSlot
        anchors.right: parent.right
        width: content.__rightWidth
        height: parent.height
    }

    Binding {
        target: content.rightBarItem && content.rightBarItem.hasOwnProperty("availableWidth")
                ? content.rightBarItem : null
        property: "availableWidth"
        value: content.availableWidth
    }

    function __layoutTitle() {
        var item = titleItem
        if (!item || item.parent !== titleSlot)
            return
        if (item.__isDefaultTitleItem === true)
            item.width = Qt.binding(function () { return titleSlot.width })
        if (bar.titleAlignBottom) {
            item.anchors.verticalCenter = undefined
            item.anchors.bottom = titleSlot.bottom
            item.anchors.bottomMargin = Qt.binding(function () { return Theme.dp(bar.titleBottomMargin) })
        } else {
            item.anchors.bottom = undefined
            item.anchors.verticalCenter = titleSlot.verticalCenter
        }
    }
}
