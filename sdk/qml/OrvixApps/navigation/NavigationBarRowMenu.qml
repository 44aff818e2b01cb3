import QtQuick 2.12
import QtGraphicalEffects 1.12
import OrvixApps 1.0

// The "more" menu of a navigation bar row: a card at the top right listing the items that did
// not fit. A choice or a click outside fades it out; it then goes away.
Item {
    id: menu

    property var row: null
    readonly property var rows: row ? row.hiddenItems : []
    readonly property real __rowHeight: Theme.dp(48)
    readonly property real __maxHeight: height * 0.75
    readonly property int __fittingRows: Math.max(1, Math.floor(__maxHeight / __rowHeight))
    readonly property real __insetRight: Theme._nativeUtilsAvailable ? nativeUtils.safeAreaInsets.right : 0
    property bool __closing: false

    anchors.fill: parent
    z: 1000
    opacity: 0

    Component.onCompleted: fadeIn.start()

    function close() {
        if (__closing)
            return
        __closing = true
        fadeIn.stop()
        fadeOut.start()
    }

    NumberAnimation {
        id: fadeIn
        target: menu
        property: "opacity"
        to: 1
        duration: 150
    }

    NumberAnimation {
        id: fadeOut
        target: menu
        property: "opacity"
        to: 0
        duration: 150
        onStopped: {
            if (menu.row)
                menu.row.__menuClosed()
            menu.destroy()
        }
    }

    function choose(item) {
        close()
        item.clicked()
    }

    MouseArea {
        anchors.fill: parent
        onClicked: menu.close()
    }

    DropShadow {
        anchors.fill: card
        source: card
        radius: 8
        samples: 17
        verticalOffset: 4
        horizontalOffset: 0
        color: Qt.rgba(0, 0, 0, 0.2)
    }

    Rectangle {
        id: card
        readonly property real __padding: Theme.dp(Theme.navigationBar.defaultBarItemPadding) / 2
        anchors.right: parent.right
        anchors.rightMargin: __padding + menu.__insetRight
        y: Math.max(Theme.safeAreaTop, Theme.statusBarHeight) + __padding
        width: list.contentItem.childrenRect.width
        height: list.height
        radius: Theme.dp(2)
        color: Theme.listItem ? Theme.listItem.backgroundColor : "white"

        // Catches clicks on the card's own padding so that they do not close the menu.
        MouseArea { anchors.fill: parent }

        ListView {
            id: list
            width: parent.width
            height: Math.min(count, menu.__fittingRows) * menu.__rowHeight
            clip: true
            interactive: count > menu.__fittingRows
            model: menu.rows
            delegate: MouseArea {
                readonly property var barItem: modelData
                objectName: "_MoreMenuRow"
                visible: barItem.visible
                width: Math.max(label.implicitWidth + 2 * Theme.dp(Theme.contentPadding), Theme.dp(112))
                height: visible ? menu.__rowHeight : 0
                onClicked: menu.choose(barItem)

                AppText {
                    id: label
                    x: Theme.dp(Theme.contentPadding)
                    anchors.verticalCenter: parent.verticalCenter
                    text: parent.barItem.title
                    wrapMode: Text.NoWrap
                    elide: Text.ElideNone
                }
            }
        }
    }
}
