import QtQuick 2.12
import OrvixApps 1.0

// Base of the items shown in a navigation bar: as high as the bar, padded at both sides. A row
// that holds the item lays out again when the item's visibility rule changes.
Item {
    id: barItem

    readonly property int showItemNever: 0
    readonly property int showItemIfRoom: 1
    readonly property int showItemAlways: 2

    property real contentWidth: 0
    property real padding: Theme.dp(Theme.navigationBar.defaultBarItemPadding)
    property string title: "<no title>"
    property int showItem: Theme.isIos ? showItemAlways : showItemIfRoom
    property var parentNavBarRow: null
    property int orderNr: 0
    property color itemColor: Theme.navigationBar.itemColor

    readonly property bool __isNavigationBarItem: true
    objectName: "_NavigationBarItem"
    width: contentWidth + 2 * padding
    height: parent ? parent.height : 0

    onShowItemChanged: {
        if (parentNavBarRow)
            parentNavBarRow.hideNavigationBarItems()
    }
}
