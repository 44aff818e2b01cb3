import QtQuick 2.13
import OrvixApps 1.0
import "../utils" as Utils

// The library's list: the platform's scrolling, an empty-state view, an optional search bar
// header, a scroll to the top when the status bar is tapped, and scroll position save/restore.
ListView {
    id: listView

    property alias scrollIndicatorVisible: scrollIndicator.visible
    property bool scrollsToTop: true
    property string emptyText
    property Item emptyView: defaultEmptyView
    property color backgroundColor: Theme.isIos ? Theme.secondaryBackgroundColor : "transparent"
    property bool showSearch: false
    property bool desktopScrollEnabled: Theme.isDesktop && orientation !== ListView.Horizontal

    readonly property bool __empty: !model || count === 0
    readonly property bool __tabsAtBottom: {
        for (var item = parent; item; item = item.parent) {
            if (item.__isNavigation === true)
                return item.tabsVisible && item.tabPosition === Qt.BottomEdge
        }
        return false
    }
    // The rows made by prepareArraySections; kept alive while the list shows them.
    property ListModel __sectionModel: ListModel {}

    signal search(var term)
    signal swipeGestureStarting(var source)

    // The row at the top of the visible area, and where that row stands in the list.
    function getScrollPosition() {
        var index = -1
        var step = Math.max(1, Theme.dp(2))
        for (var offset = 0; index < 0 && offset < height; offset += step)
            index = indexAt(contentX + 1, contentY + offset)
        if (index < 0)
            return { index: 0, pos: Qt.point(0, 0) }
        var row = itemAtIndex(index)
        var pos = row ? row.mapToItem(listView, 0, 0) : Qt.point(0, 0)
        return { index: index, pos: Qt.point(pos.x, pos.y) }
    }

    function restoreScrollPosition(data, numNewItemsOnTop) {
        if (!data)
            return
        var added = numNewItemsOnTop ? numNewItemsOnTop : 0
        positionViewAtIndex(data.index + added, ListView.Beginning)
        contentY -= data.pos.y
    }

    // One row per array element, carrying the element as modelData and its section value under
    // the section property's own name. A text or number is no array: it is refused and the rows
    // made before stay.
    function prepareArraySections(array) {
        if (array !== null && array !== undefined && typeof array !== "object") {
            console.warn("AppListView: prepareArraySections needs an array, not a " + typeof array)
            return __sectionModel
        }
        __sectionModel.clear()
        var property = section.property
        for (var i = 0; array && i < array.length; i++) {
            var element = array[i]
            var row = { modelData: element }
            if (property && element !== null && typeof element === "object"
                    && element[property] !== undefined)
                row[property] = element[property]
            __sectionModel.append(row)
        }
        return __sectionModel
    }

    function __scrollToTop() {
        var from = contentY
        positionViewAtBeginning()
        var to = contentY
        contentY = from
        scrollToTopAnimation.from = from
        scrollToTopAnimation.to = to
        scrollToTopAnimation.restart()
    }

    function __placeEmptyView() {
        if (!emptyView)
            return
        emptyView.parent = listView
        emptyView.visible = Qt.binding(function () { return listView.__empty })
    }

    onEmptyViewChanged: __placeEmptyView()

    Component.onCompleted: {
        background.parent = listView
        scrollIndicator.parent = listView
        __placeEmptyView()
    }

    readonly property bool __isAppListView: true
    objectName: "_AppListView"
    clip: true
    cacheBuffer: 10000
    // A navigation's bottom tab bar already keeps clear of the safe area.
    bottomMargin: __tabsAtBottom ? 0 : Theme._nativeUtilsAvailable ? nativeUtils.safeAreaInsets.bottom : 0
    maximumFlickVelocity: Theme.dp(3000)
    pixelAligned: true
    model: []
    anchors.fill: parent
    currentIndex: showSearch ? -1 : 0
    header: showSearch ? searchHeader : null
    headerPositioning: showSearch ? ListView.OverlayHeader : ListView.InlineHeader

    rebound: Transition {
        NumberAnimation {
            properties: listView.orientation === ListView.Horizontal ? "x" : "y"
            duration: 350
            easing.type: Easing.OutQuad
        }
    }

    Rectangle {
        id: background
        anchors.fill: parent
        z: -1
        color: listView.backgroundColor
    }

    Item {
        id: defaultEmptyView
        anchors.fill: parent

        AppText {
            objectName: "_EmptyText"
            anchors.centerIn: parent
            width: parent.width - 2 * Theme.dp(12)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WrapAnywhere
            fontSize: 24
            color: Theme.secondaryTextColor
            text: listView.emptyText
        }
    }

    ScrollIndicator {
        id: scrollIndicator
        flickable: listView
    }

    Utils.DesktopScrollHelper {
        flickable: listView.desktopScrollEnabled ? listView : null
    }

    Component {
        id: searchHeader
        SearchBar {
            objectName: "_SearchBar"
            width: listView.width
            z: 2
            showDivider: true
            onTextChanged: listView.search(text)
            onEditingFinished: listView.search(text)
            onAccepted: listView.search(text)
        }
    }

    NumberAnimation {
        id: scrollToTopAnimation
        target: listView
        property: "contentY"
        duration: 240
    }

    Connections {
        target: typeof nativeUtils !== "undefined" ? nativeUtils : null
        ignoreUnknownSignals: true
        function onStatusBarTapped() {
            if (listView.scrollsToTop && listView.visible)
                listView.__scrollToTop()
        }
    }
}
