import QtQuick 2.12

// Holds an item given from outside (a button's left or right item) in a layout: the item is
// moved into the slot, which takes its size.
Item {
    id: slot

    property Item item: null

    width: item ? item.width : 0
    height: item ? item.height : 0
    visible: !!item

    onItemChanged: __adopt()
    Component.onCompleted: __adopt()

    function __adopt() {
        if (item)
            item.parent = slot
    }
}
