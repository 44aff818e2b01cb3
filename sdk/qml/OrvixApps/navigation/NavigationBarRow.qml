import QtQuick 2.12
import OrvixApps 1.0

// Several bar items side by side. Items that do not fit the width the bar leaves, and items
// that are never shown, move into a "more" menu, keeping their order.
NavigationBarItem {
    id: barRow

    default property alias __declaredItems: declared.data
    property bool showMoreButton: !Theme.isIos
    property real availableWidth: parent ? parent.width : 0
    readonly property var items: __items
    readonly property var hiddenItems: __hiddenItems
    readonly property alias moreButton: moreButton
    readonly property Item menu: __menu

    property var __items: []
    property var __hiddenItems: []
    property int __nextOrderNr: 0
    property bool __laidOut: false
    property bool __placing: false
    property bool __completed: false
    property Item __menu: null

    readonly property bool __isNavigationBarRow: true
    objectName: "_NavigationBarRow"
    padding: 0
    contentWidth: shownRow.width

    function addItem(component, properties) {
        var item = component.createObject(hiddenContainer, properties || {})
        if (!item)
            return null
        item.orderNr = __nextOrderNr++
        item.parentNavBarRow = barRow
        __collect()
        hideNavigationBarItems()
        return item
    }

    // Lays the row out on the next turn of the event loop, after the sizes settled.
    function hideNavigationBarItems() {
        layoutTimer.restart()
    }

    function __collect() {
        var all = []
        var sources = [declared.children, shownRow.children, hiddenContainer.children]
        for (var s = 0; s < sources.length; s++) {
            for (var i = 0; i < sources[s].length; i++) {
                var child = sources[s][i]
                if (child === moreButton || all.indexOf(child) >= 0)
                    continue
                if (child.parentNavBarRow !== undefined && child.parentNavBarRow !== barRow) {
                    child.parentNavBarRow = barRow
                    if (s === 0)
                        child.orderNr = __nextOrderNr++
                }
                all.push(child)
            }
        }
        all.sort(function (a, b) { return (a.orderNr || 0) - (b.orderNr || 0) })
        __items = all
    }

    function __layout() {
        if (!visible && width > 0)
            return
        __collect()
        var available = availableWidth
        var hidden = []
        var needed = 2 * padding
        var moreAdded = false
        var i, item
        for (i = 0; i < __items.length; i++) {
            item = __items[i]
            if (item.showItem === undefined || item.showItem === item.showItemAlways)
                needed += item.width
            else if (item.showItem === item.showItemNever)
                hidden.push(item)
        }
        if (hidden.length > 0 && showMoreButton) {
            needed += moreButton.width
            moreAdded = true
        }
        var previousIfRoom = null
        for (i = 0; i < __items.length; i++) {
            item = __items[i]
            if (item.showItem !== item.showItemIfRoom)
                continue
            if (needed + item.width > available) {
                if (!moreAdded && showMoreButton) {
                    needed += moreButton.width
                    moreAdded = true
                    if (needed > available && previousIfRoom) {
                        needed -= previousIfRoom.width
                        hidden.push(previousIfRoom)
                    }
                }
                hidden.push(item)
            } else {
                needed += item.width
                previousIfRoom = item
            }
        }
        __pendingHidden = hidden
        applyTimer.restart()
    }

    property var __pendingHidden: []

    function __apply() {
        var hidden = __pendingHidden
        hidden.sort(function (a, b) { return (a.orderNr || 0) - (b.orderNr || 0) })
        __placing = true
        for (var i = 0; i < __items.length; i++) {
            var item = __items[i]
            item.parent = hidden.indexOf(item) >= 0 ? hiddenContainer : shownRow
        }
        __placing = false
        // Keeps the shown items in their order, the more button last.
        var shown = __items.filter(function (item) { return hidden.indexOf(item) < 0 })
        var ordered = shown.concat([moreButton])
        __placing = true
        for (var j = 0; j < ordered.length; j++)
            ordered[j].parent = null
        for (j = 0; j < ordered.length; j++)
            ordered[j].parent = shownRow
        __placing = false
        __hiddenItems = hidden
        moreButton.visible = showMoreButton && hidden.some(function (item) { return item.visible })
        __laidOut = true
    }

    function __openMenu() {
        if (__menu)
            return
        var window = barRow
        while (window.parent)
            window = window.parent
        var host = Theme.app && Theme.app.contentItem ? Theme.app.contentItem : window
        __menu = menuComponent.createObject(host, { row: barRow })
        moreButton.enabled = false
    }

    function __menuClosed() {
        __menu = null
        moreButton.enabled = true
    }

    onWidthChanged: hideNavigationBarItems()
    onAvailableWidthChanged: hideNavigationBarItems()
    onPaddingChanged: hideNavigationBarItems()
    onVisibleChanged: hideNavigationBarItems()
    onShowMoreButtonChanged: hideNavigationBarItems()
    // An item given to the row itself by the program joins the declared ones at their end.
    onChildrenChanged: {
        if (!__completed)
            return
        var kids = children
        for (var i = kids.length - 1; i >= 0; i--) {
            if (kids[i].parentNavBarRow !== undefined)
                kids[i].parent = declared
        }
    }
    Component.onCompleted: {
        __completed = true
        hideNavigationBarItems()
    }

    // Items leaving the row (destroyed, or moved elsewhere) take their room and menu row along.
    function __followItems() {
        if (!__placing)
            hideNavigationBarItems()
    }

    Timer {
        id: layoutTimer
        interval: 0
        onTriggered: barRow.__layout()
    }

    Timer {
        id: applyTimer
        interval: 5
        onTriggered: barRow.__apply()
    }

    // The containers stay visible, so that an item's own visibility can be read, but take no
    // room and no input.
    Item {
        id: declared
        clip: true
        enabled: false
        onChildrenChanged: barRow.hideNavigationBarItems()
    }

    Item {
        id: hiddenContainer
        clip: true
        enabled: false
        onChildrenChanged: barRow.__followItems()
    }

    Row {
        id: shownRow
        x: barRow.padding
        height: parent.height
        visible: barRow.__laidOut
        onChildrenChanged: barRow.__followItems()
    }

    IconButtonBarItem {
        id: moreButton
        parent: shownRow
        visible: false
        itemColor: barRow.itemColor
        icon: Theme.isAndroid ? "more_vert" : IconType.ellipsisv
        textItem.font.family: Theme.isAndroid ? Theme.androidIconFont.name : Theme.iconFont.name
        onClicked: barRow.__openMenu()
    }

    Component {
        id: menuComponent
        NavigationBarRowMenu {}
    }
}
