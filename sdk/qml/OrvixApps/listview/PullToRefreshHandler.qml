import QtQuick 2.12
import OrvixApps 1.0

// Pull to refresh for a list: releasing the list pulled more than dp(48) below its top emits
// refresh(); while `refreshing` an activity indicator keeps that space open.
Item {
    id: handler

    property bool pullToRefreshEnabled: true
    property Flickable listView: null
    property bool refreshing: false
    property color contentColor: Theme.disabledColor

    signal refresh

    readonly property real __areaHeight: Theme.dp(48)
    property real __savedTopMargin: 0
    readonly property real __header: listView && listView.headerItem ? listView.headerItem.height : 0
    readonly property real __pull: listView ? -(listView.contentY + __savedTopMargin + __header) : 0
    readonly property bool __beyondLine: __pull > __areaHeight
    property bool __marginAdded: false

    function __findFlickable() {
        for (var item = parent; item; item = item.parent) {
            if (item.contentY !== undefined && item.flickableDirection !== undefined)
                return item
        }
        return null
    }

    function __dragStarted() {
        if (!pullToRefreshEnabled || refreshing)
            return
        __savedTopMargin = listView.topMargin
    }

    function __dragEnded() {
        if (!pullToRefreshEnabled || refreshing)
            return
        if (__beyondLine)
            refresh()
    }

    onRefreshingChanged: {
        if (!listView)
            return
        marginAnimation.stop()
        contentAnimation.stop()
        if (refreshing) {
            if (!__marginAdded) {
                __savedTopMargin = listView.topMargin
                listView.topMargin = __savedTopMargin + __areaHeight
                __marginAdded = true
            }
            return
        }
        if (!__marginAdded)
            return
        __marginAdded = false
        if (listView.topMargin > __savedTopMargin) {
            var top = listView.originY - __savedTopMargin
            marginChange.from = listView.topMargin
            marginChange.to = __savedTopMargin
            // The content follows the margin when it rests above the new top.
            marginContentChange.from = listView.contentY
            marginContentChange.to = Math.max(top, listView.contentY)
            marginAnimation.start()
        } else {
            contentAnimation.from = listView.contentY
            contentAnimation.to = listView.originY - listView.topMargin
            contentAnimation.start()
        }
    }

    // By default the flickable the handler is declared in; the handler lies in its content.
    Component.onCompleted: {
        if (!listView)
            listView = __findFlickable()
    }
    onListViewChanged: {
        if (listView && parent !== listView.contentItem)
            parent = listView.contentItem
    }

    visible: pullToRefreshEnabled && !!listView
    width: listView ? listView.width : 0
    height: __areaHeight
    x: listView ? listView.contentX : 0
    y: !listView ? 0 : refreshing ? listView.originY - listView.topMargin
                                  : listView.originY - listView.topMargin - __areaHeight
    z: -1

    Connections {
        target: handler.listView
        function onDraggingVerticallyChanged() {
            if (handler.listView.draggingVertically)
                handler.__dragStarted()
            else
                handler.__dragEnded()
        }
    }

    Icon {
        objectName: "_PullArrow"
        anchors.centerIn: parent
        visible: !handler.refreshing && !!handler.listView && handler.listView.draggingVertically
        icon: "arrow_downward"
        textItem.font.family: Theme.androidIconFont.name
        size: Theme.dp(24)
        color: handler.contentColor
        rotation: handler.__beyondLine ? 180 : 0
        Behavior on rotation { NumberAnimation { duration: 200 } }
    }

    AppActivityIndicator {
        objectName: "_PullIndicator"
        anchors.centerIn: parent
        visible: handler.refreshing
        color: handler.contentColor
        iconSize: Theme.dp(24)
    }

    ParallelAnimation {
        id: marginAnimation
        NumberAnimation {
            id: marginChange
            target: handler.listView
            property: "topMargin"
            duration: 250
            easing.type: Easing.OutCubic
        }
        NumberAnimation {
            id: marginContentChange
            target: handler.listView
            property: "contentY"
            duration: 250
            easing.type: Easing.OutCubic
        }
    }

    NumberAnimation {
        id: contentAnimation
        target: handler.listView
        property: "contentY"
        duration: 250
        easing.type: Easing.OutCubic
    }
}
