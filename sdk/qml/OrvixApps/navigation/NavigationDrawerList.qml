import QtQuick 2.12
import OrvixApps 1.0

// The list of sections in a navigation's drawer: one row per shown item, the current one
// highlighted; choosing a row acts like a click on its tab.
ListView {
    id: list

    property var navigation: null

    signal rowSelected(var navigationItem)

    readonly property var __insets: Theme._nativeUtilsAvailable ? nativeUtils.safeAreaInsets
                                                                : ({ left: 0, bottom: 0 })

    objectName: "_NavigationDrawerList"
    anchors.fill: parent
    anchors.leftMargin: __insets.left
    anchors.bottomMargin: __insets.bottom
    clip: true
    interactive: contentHeight > height
    boundsBehavior: Flickable.StopAtBounds
    header: navigation ? navigation.headerView : null
    footer: navigation ? navigation.footerView : null

    // The rows show the current section themselves: the list has no current item, and so no
    // highlight item of its own, whose place among the rows would depend on whether the list
    // had its size when its rows came.
    currentIndex: -1
    onModelChanged: currentIndex = -1

    rebound: Transition {
        NumberAnimation { properties: "y"; duration: 350; easing.type: Easing.OutQuad }
    }

    delegate: SimpleRow {
        id: row

        readonly property var navItem: modelData.item
        readonly property Item tab: navItem ? navItem.__tab : null
        readonly property bool rowEnabled: !tab || tab.enabled

        objectName: "_NavigationDrawerRow"
        active: !!tab && !!list.navigation && list.navigation.tabs.currentTab === tab
        enabled: rowEnabled
        showDisclosure: false
        style: drawerRowStyle
        // The item's own icon component draws the icon in the place of the row's glyph.
        icon.textItem.visible: !iconSlot.item
        onSelected: list.rowSelected(navItem)

        Loader {
            id: iconSlot
            readonly property bool inDrawer: true
            readonly property bool selected: row.active
            readonly property bool pressed: row.mouseArea.pressed
            readonly property bool tabEnabled: row.rowEnabled
            parent: row.icon
            anchors.centerIn: parent
            width: Theme.dp(Theme.navigationAppDrawer.iconSize)
            height: width
            active: !!row.navItem && row.iconSource !== ""
            sourceComponent: row.navItem ? row.navItem.iconComponent : null
        }
    }

    StyleSimpleRow {
        id: drawerRowStyle
        readonly property var __drawer: Theme.navigationAppDrawer
        textColor: __drawer.textColor
        selectedTextColor: __drawer.selectedTextColor
        activeTextColor: __drawer.activeTextColor
        disabledTextColor: __drawer.disabledTextColor
        backgroundColor: __drawer.itemBackgroundColor
        selectedBackgroundColor: __drawer.itemSelectedBackgroundColor
        activeBackgroundColor: __drawer.itemActiveBackgroundColor
        dividerHeight: __drawer.dividerHeight
        dividerColor: __drawer.dividerColor
        spacing: __drawer.rowSpacing
        iconSize: __drawer.iconSize
        badgeFontSize: __drawer.badgeFontSize
        badgeTextColor: __drawer.badgeTextColor
        badgeBackgroundColor: __drawer.badgeBackgroundColor
        badgeRadius: __drawer.badgeRadius
        showDisclosure: false
    }
}
