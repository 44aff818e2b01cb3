import QtQuick 2.12
import OrvixApps 1.0

// One section of a navigation, or one tab of a tab control: a loader of its content, which is
// loaded the first time the tab is shown. It finds the stack, page and list it holds through
// their markers.
Loader {
    id: navItem

    default property alias component: navItem.sourceComponent
    property string title
    property string icon
    property string iconFont: Theme.iconFont.name
    // Loaded into a slot that tells where the icon shows (inDrawer) and the state of its tab.
    property Component iconComponent: Icon {
        readonly property Item __slot: parent
        readonly property bool __inDrawer: !!__slot && !!__slot.inDrawer
        readonly property bool __selected: !!__slot && !!__slot.selected
        readonly property bool __pressed: !!__slot && !!__slot.pressed
        readonly property bool __enabled: !__slot || __slot.tabEnabled === undefined || __slot.tabEnabled

        anchors.fill: parent
        icon: navItem.icon
        size: __slot ? __slot.height : Theme.dp(Theme.defaultIconSize)
        textItem.font.family: navItem.iconFont
        color: __inDrawer
               ? (__selected ? Theme.navigationAppDrawer.activeTextColor
                  : !__enabled ? Theme.navigationAppDrawer.disabledTextColor
                  : __pressed ? Theme.navigationAppDrawer.selectedTextColor
                  : Theme.navigationAppDrawer.textColor)
               : (__selected ? Theme.navigationTabBar.titleColor
                  : !__enabled ? Theme.navigationTabBar.titleDisabledColor
                  : __pressed ? Theme.navigationTabBar.titlePressedColor
                  : Theme.navigationTabBar.titleOffColor)
    }
    property bool showItem: true
    property bool showInDrawer: true
    property string badgeValue
    readonly property var navigationStack: __tab ? __tab.navigationStack : __ownStack
    readonly property var listView: __tab ? __tab.listView : __ownList
    readonly property var page: __tab ? __tab.page : __ownPage

    signal selected
    signal willChange(var event, var tab, int index)

    // The tab that shows this item in a navigation's tab control (the item itself stays hidden).
    property Item __tab: null
    // The user's item that a navigation's tab mirrors.
    property Item __userItem: null
    property var __navigation: null
    property int __navIndex: -1
    property bool __destroying: false
    readonly property bool __isNavigationItem: true

    readonly property Item __ownStack: __destroying ? null : __childMarked(children, "__isNavigationStack")
    readonly property Item __ownPage: {
        var stack = __ownStack
        if (stack)
            return stack.splitViewActive && stack.leftColumnPage ? stack.leftColumnPage : stack.currentPage
        return __destroying ? null : __childMarked(children, "__isPage")
    }
    readonly property Item __ownList: {
        var list = __destroying ? null : __childMarked(children, "__isAppListView")
        if (list || !__ownStack)
            return list
        var current = __ownStack.currentPage
        return current && current.listView !== undefined ? current.listView : null
    }

    active: false
    visible: false
    anchors.fill: parent

    onVisibleChanged: {
        if (visible)
            active = true
    }

    Component.onDestruction: {
        __destroying = true
        if (__navigation && __navigation.__itemDestroyed)
            __navigation.__itemDestroyed(navItem)
    }

    function __childMarked(kids, marker) {
        for (var i = 0; i < kids.length; i++) {
            if (kids[i][marker] === true)
                return kids[i]
        }
        return null
    }
}
