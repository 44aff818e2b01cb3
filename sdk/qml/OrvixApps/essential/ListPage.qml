import QtQuick 2.12
import OrvixApps 1.0
import "../listview" as Lists

// A page holding a list that fills it, with simple rows and sections by default.
Page {
    id: listPage

    property alias listView: list
    property var model: []
    property Component delegate: defaultDelegate
    property alias section: list.section
    property bool compactSections: false
    property alias emptyText: list.emptyText
    property alias emptyView: list.emptyView
    property alias pullToRefreshHandler: pullHandler
    property alias showSearch: list.showSearch

    signal search(var term)
    signal clickedBackground
    signal itemSelected(int index, var item)

    backgroundColor: Theme.isIos ? list.backgroundColor : Theme.backgroundColor

    Lists.AppListView {
        id: list
        anchors.fill: parent
        model: Array.isArray(listPage.model) && section.property !== ""
               ? prepareArraySections(listPage.model) : listPage.model
        delegate: listPage.delegate
        section.delegate: defaultSectionDelegate
        onSearch: listPage.search(term)

        Lists.PullToRefreshHandler {
            id: pullHandler
            pullToRefreshEnabled: false
        }

        // The empty area below the last row, in the view's coordinates (a header or a scroll
        // moves the content's end).
        MouseArea {
            objectName: "_BackgroundArea"
            y: Math.max(0, list.originY + list.contentHeight - list.contentY)
            width: list.width
            height: Math.max(0, list.height - y)
            onClicked: {
                listPage.forceActiveFocus()
                listPage.clickedBackground()
            }
        }
    }

    Component {
        id: defaultDelegate
        Lists.SimpleRow {
            onSelected: listPage.itemSelected(index, item)
        }
    }

    Component {
        id: defaultSectionDelegate
        Lists.SimpleSection {
            style.compactStyle: listPage.compactSections
        }
    }
}
