import QtQuick 2.12
import OrvixApps 1.0

// A row of page indicators: a dot per page (or an icon from `pageIcons`), the current one
// tinted. A tap on the right half goes to the next page, on the left half to the previous.
Item {
    id: control

    property int pages: 1
    property int currentPage: 0
    property bool hidesForSinglePage: false
    property bool loopPages: false
    property var pageIcons: null
    property real indicatorSize: Theme.dp(7)
    property real iconIndicatorSize: 1.2 * indicatorSize
    property real spacing: Theme.dp(7)
    property color tintColor: Theme.tintLightColor
    property color activeTintColor: Theme.tintColor
    property color backgroundColor: "transparent"
    property Component indicatorDelegate: defaultIndicator
    property bool clickableIndicator: false

    signal pageSelected(int index)

    width: parent ? parent.width : indicatorRow.width
    implicitHeight: indicatorRow.height + Theme.dp(8)
    visible: !hidesForSinglePage || pages > 1

    onPagesChanged: __clampCurrentPage()
    Component.onCompleted: __clampCurrentPage()

    function previousPage() {
        if (currentPage > 0)
            __select(currentPage - 1)
        else if (loopPages && pages > 0)
            __select(pages - 1)
    }

    function nextPage() {
        if (currentPage < pages - 1)
            __select(currentPage + 1)
        else if (loopPages && pages > 0)
            __select(0)
    }

    function setPage(index) {
        if (index < 0 || index >= pages || index === currentPage)
            return
        __select(index)
    }

    function addPage(index) {
        if (index === undefined)
            index = pages
        if (index < 0 || index > pages)
            return
        pageIcons = __shiftedIcons(index, 1)
        pages++
        if (currentPage >= index || currentPage < 0)
            __select(currentPage + 1)
    }

    function removePage(index) {
        if (index === undefined)
            index = pages - 1
        if (index < 0 || index >= pages)
            return
        // Decided before the count drops, which already clamps the current page.
        var moveBack = currentPage > index || currentPage >= pages - 1
        var previous = currentPage - 1
        pageIcons = __shiftedIcons(index, -1)
        pages--
        if (moveBack)
            __select(previous)
    }

    function getIndicatorItem(index) {
        return indicators.itemAt(index)
    }

    // The page whose indicator (widened by half the spacing) holds the point, or -1.
    function __indicatorAt(pointX, pointY) {
        for (var i = 0; i < indicators.count; ++i) {
            var item = indicators.itemAt(i)
            var point = item.mapFromItem(control, pointX, pointY)
            if (Math.abs(point.x - item.width / 2) <= (item.width + spacing) / 2
                    && Math.abs(point.y - item.height / 2) <= (item.height + spacing) / 2)
                return i
        }
        return -1
    }

    // The current page stays one of the pages: the last one when pages went away, -1 when
    // there is none.
    function __clampCurrentPage() {
        if (currentPage > pages - 1)
            currentPage = Math.max(-1, pages - 1)
    }

    function __select(index) {
        currentPage = index
        pageSelected(index)
    }

    // The icon map with the icons from `index` on moved by `step` pages; on removal the
    // icon of the removed page goes.
    function __shiftedIcons(index, step) {
        if (!pageIcons)
            return pageIcons
        var shifted = {}
        for (var key in pageIcons) {
            var page = parseInt(key, 10)
            if (isNaN(page) || page < index)
                shifted[key] = pageIcons[key]
            else if (step > 0)
                shifted[page + step] = pageIcons[key]
            else if (page > index)
                shifted[page + step] = pageIcons[key]
        }
        return shifted
    }

    Component {
        id: defaultIndicator

        Item {
            readonly property string pageIcon: control.pageIcons && control.pageIcons[index] !== undefined
                                               ? control.pageIcons[index] : ""
            readonly property color tint: index === control.currentPage ? control.activeTintColor
                                                                         : control.tintColor
            width: pageIcon !== "" ? control.iconIndicatorSize : control.indicatorSize
            height: width

            Rectangle {
                anchors.fill: parent
                visible: parent.pageIcon === ""
                radius: width / 2
                color: parent.tint
                Behavior on color { ColorAnimation { duration: 150 } }
            }

            Icon {
                anchors.centerIn: parent
                visible: parent.pageIcon !== ""
                icon: parent.pageIcon
                size: control.iconIndicatorSize
                color: parent.tint
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        color: control.backgroundColor
    }

    MouseArea {
        anchors.fill: parent
        onClicked: {
            var page = control.clickableIndicator ? control.__indicatorAt(mouse.x, mouse.y) : -1
            if (page >= 0)
                control.setPage(page)
            else if (mouse.x >= width / 2)
                control.nextPage()
            else
                control.previousPage()
        }
    }

    Row {
        id: indicatorRow
        anchors.centerIn: parent
        spacing: control.spacing

        Repeater {
            id: indicators
            model: control.pages
            delegate: control.indicatorDelegate
        }
    }
}
