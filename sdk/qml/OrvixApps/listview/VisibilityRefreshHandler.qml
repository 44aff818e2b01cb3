import QtQuick 2.12
import OrvixApps 1.0

// A list's header or footer that asks for more rows (refresh()) when it scrolls into view at
// the list's top or bottom edge.
Item {
    id: handler

    property Flickable listView: parent && parent.parent && parent.parent.contentY !== undefined
                                ? parent.parent : null
    property alias canRefresh: handler.visible
    property bool defaultAppActivityIndicatorVisible: true

    signal refresh

    property bool __inZone: false
    property bool __refreshing: false

    function __check() {
        if (!listView || !visible) {
            __inZone = false
            return
        }
        var y = handler.mapToItem(listView, 0, 0).y
        var inZone = false
        if (listView.headerItem === handler)
            inZone = y > 1 && y < height
        else if (listView.footerItem === handler)
            inZone = y < listView.height - height + 1
        var entered = inZone && !__inZone
        __inZone = inZone
        if (entered && !__refreshing) {
            __refreshing = true
            refresh()
            __refreshing = false
        }
    }

    function __schedule() {
        Qt.callLater(__check)
    }

    width: visible && listView ? listView.width : 0
    height: visible ? Theme.dp(48) : 0

    onVisibleChanged: __schedule()

    Connections {
        target: handler.listView
        function onContentHeightChanged() { handler.__schedule() }
        function onContentYChanged() { handler.__schedule() }
        function onHeightChanged() { handler.__schedule() }
    }

    AppActivityIndicator {
        anchors.centerIn: parent
        visible: handler.defaultAppActivityIndicatorVisible && handler.visible
        color: Theme.disabledColor
        iconSize: Theme.dp(24)
    }
}
