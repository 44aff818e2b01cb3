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

    rebound: Transition {
        NumberAnimation { properties: "y"; duration: 350; easing.type: Easing.OutQuad }
    }

    delegate: Item {
        id: row

        readonly property var navItem: modelData.item
        readonly property Item tab: navItem ? navItem.__tab : null
        readonly property bool active: !!tab && !!list.navigation
                                       && list.navigation.tabs.currentTab === tab
        readonly property bool rowEnabled: !tab || tab.enabled
        readonly property var __style: Theme.navigationAppDrawer

        objectName: "_NavigationDrawerRow"
        width: list.width
        height: Math.max(Theme.dp(Theme.listItem.minimumHeight), rowText.implicitHeight + 2 * Theme.dp(__style.rowSpacing))
        enabled: rowEnabled

        Rectangle {
            anchors.fill: parent
            color: rowArea.pressed ? row.__style.itemSelectedBackgroundColor
                   : row.active ? row.__style.itemActiveBackgroundColor : row.__style.itemBackgroundColor
        }

        Loader {
            id: iconSlot
            readonly property bool inDrawer: true
            readonly property bool selected: row.active
            readonly property bool pressed: rowArea.pressed
            readonly property bool tabEnabled: row.rowEnabled
            x: Theme.dp(Theme.listItem.indent)
            anchors.verticalCenter: parent.verticalCenter
            width: Theme.dp(row.__style.iconSize)
            height: width
            active: !!row.navItem && modelData.icon !== ""
            sourceComponent: row.navItem ? row.navItem.iconComponent : null
        }

        Text {
            id: rowText
            anchors.left: iconSlot.active ? iconSlot.right : parent.left
            anchors.leftMargin: Theme.dp(Theme.contentPadding)
            anchors.right: badge.left
            anchors.rightMargin: Theme.dp(Theme.contentPadding)
            anchors.verticalCenter: parent.verticalCenter
            text: modelData.text
            elide: Text.ElideRight
            font.family: Theme.normalFont.name
            font.pixelSize: Theme.sp(Theme.listItem.fontSizeText)
            color: row.active ? row.__style.activeTextColor
                   : !row.rowEnabled ? row.__style.disabledTextColor
                   : rowArea.pressed ? row.__style.selectedTextColor : row.__style.textColor
        }

        Rectangle {
            id: badge
            anchors.right: parent.right
            anchors.rightMargin: visible ? Theme.dp(Theme.contentPadding) : 0
            anchors.verticalCenter: parent.verticalCenter
            width: visible ? Math.max(height, badgeText.implicitWidth + Theme.dp(10)) : 0
            height: badgeText.implicitHeight + Theme.dp(4)
            radius: row.__style.badgeRadius < 0 ? height / 2 : Theme.dp(row.__style.badgeRadius)
            color: row.__style.badgeBackgroundColor
            visible: modelData.badgeValue !== ""

            Text {
                id: badgeText
                anchors.centerIn: parent
                text: modelData.badgeValue
                color: row.__style.badgeTextColor
                font.pixelSize: Theme.sp(row.__style.badgeFontSize)
            }
        }

        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: row.__style.dividerHeight
            color: row.__style.dividerColor
        }

        MouseArea {
            id: rowArea
            anchors.fill: parent
            onClicked: list.rowSelected(row.navItem)
        }
    }
}
