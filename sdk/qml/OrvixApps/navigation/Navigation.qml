import QtQuick 2.12
import QtQuick.Window 2.12
import OrvixApps 1.0

// The top level of an app with several sections: each NavigationItem is reachable through a tab
// bar, a side drawer or both, by platform. On a landscape desktop the drawer stays open beside
// the content.
Item {
    id: navigation

    default property alias navItems: itemContainer.children

    readonly property int navigationModeNone: 0
    readonly property int navigationModeTabs: 1
    readonly property int navigationModeDrawer: 2
    readonly property int navigationModeTabsAndDrawer: 3
    readonly property int navigationModeDefault: Theme.isAndroid || Theme.isDesktop ? navigationModeDrawer
                                                                                    : navigationModeTabs
    property int navigationMode: navigationModeDefault
    readonly property bool tabsVisible: (navigationMode & navigationModeTabs) !== 0
    readonly property bool drawerVisible: (navigationMode & navigationModeDrawer) !== 0
    readonly property bool drawerInline: Theme.isDesktop && __landscape && drawerVisible
    readonly property bool drawerFixed: drawerInline
    property bool drawerMinifyEnabled: false
    readonly property alias drawer: appDrawer
    readonly property alias tabs: tabControl
    readonly property alias drawerListView: drawerList
    property alias currentIndex: tabControl.currentIndex
    readonly property var currentNavigationItem: __currentTab ? __currentTab.__userItem : null
    readonly property int count: navItemOrder.length
    readonly property int countVisible: tabControl.count
    property int tabPosition: Qt.BottomEdge
    property var navItemOrder: []
    readonly property var parentNavStack: __findStack(parent)
    readonly property real statusBarOffset: {
        if (parentNavStack && parentNavStack.navigationBar && parentNavStack.navigationBar.visible)
            return 0
        var top = Theme._nativeUtilsAvailable ? nativeUtils.safeAreaInsets.top : 0
        return top > 0 ? top : Theme.statusBarHeight
    }
    property url drawerLogoSource
    property color drawerLogoBackgroundColor: Theme.isDesktop ? Theme.navigationAppDrawer.desktopBaseColor
                                                              : Theme.tintColor
    property real drawerLogoHeight: Theme.dp(80)
    property Component headerView: Rectangle {
        readonly property bool __hasLogo: navigation.drawerLogoSource.toString() !== ""
        width: appDrawer.width
        height: navigation.statusBarOffset + (__hasLogo ? navigation.drawerLogoHeight : 0)
        color: __hasLogo ? navigation.drawerLogoBackgroundColor : "transparent"

        Image {
            y: navigation.statusBarOffset
            width: parent.width
            height: navigation.drawerLogoHeight
            fillMode: Image.PreserveAspectFit
            source: navigation.drawerLogoSource
            visible: parent.__hasLogo
        }
    }
    property Component footerView: null
    property Component navigationDrawerItem: Icon {
        readonly property bool __android: Theme.isAndroid
        icon: __android ? "menu" : IconType.navicon
        size: Theme.dp(__android ? Theme.navigationBar.androidIconSize : Theme.defaultIconSize)
        textItem.font.family: __android ? Theme.androidIconFont.name : Theme.iconFont.name
        color: navDrawerButton.pressed && !__android ? Qt.darker(navDrawerButton.itemColor, 1.2)
                                                     : navDrawerButton.itemColor
    }
    // Shared by every stack of the navigation: it moves to the bar of the current section.
    property Item navDrawerButton: ButtonBarItem {
        objectName: "_NavigationDrawerButton"
        visible: navigation.drawerVisible
        contentItem: Loader {
            sourceComponent: navigation.navigationDrawerItem
            active: !navigation.drawerFixed || navigation.drawerMinifyEnabled
        }
        onClicked: appDrawer.toggle()
    }

    readonly property bool __landscape: Theme.app && Theme.app.landscape !== undefined ? Theme.app.landscape
                                                                                       : width > height
    readonly property Item __currentTab: tabControl.__tabAt(tabControl.__tabs, tabControl.currentIndex)
    readonly property var __currentStack: __currentTab ? __currentTab.navigationStack : null
    readonly property var __currentPage: __currentTab ? __currentTab.page : null
    readonly property bool __tabBarAtTop: tabPosition === Qt.TopEdge
    property var __buttonHolder: null
    property string __buttonHolderProperty: ""
    // The items of the container as navItemOrder last referred to them.
    property var __containerItems: []
    property bool __completed: false
    property bool __destroying: false

    readonly property bool __isNavigation: true
    objectName: "_Navigation"
    anchors.fill: parent

    function addNavigationItem(component) {
        var item = component.createObject(itemContainer)
        if (!item)
            return null
        var order = navItemOrder.slice()
        order.push(__indexInContainer(item))
        navItemOrder = order
        __containerItems = __itemList()
        __scheduleBuild()
        return item
    }

    function insertNavigationItem(index, component) {
        var item = addNavigationItem(component)
        if (item)
            moveNavigationItem(navItemOrder.length - 1, index)
        return item
    }

    function getNavigationItem(index) {
        return navItems[navItemOrder[index]]
    }

    function moveNavigationItem(from, to) {
        var order = navItemOrder.slice()
        if (from === to || from < 0 || to < 0 || from >= order.length || to >= order.length)
            return
        var moved = navItems[order[from]]
        if (moved && moved.__tab) {
            // The tab takes the place of the nearest shown tab that the item passes.
            var step = from < to ? -1 : 1
            for (var pos = to; pos !== from; pos += step) {
                var passed = navItems[order[pos]]
                if (passed && passed.__tab) {
                    tabControl.moveTab(tabControl.indexOfTab(moved.__tab), tabControl.indexOfTab(passed.__tab))
                    break
                }
            }
        }
        var entry = order.splice(from, 1)[0]
        order.splice(to, 0, entry)
        navItemOrder = order
        __scheduleBuild()
    }

    function removeNavigationItem(index, item) {
        if (index < 0 || index >= navItemOrder.length)
            return
        var order = navItemOrder.slice()
        var itemIndex = order[index]
        if (!item)
            item = navItems[itemIndex]
        if (item)
            __removeTab(item)
        order.splice(index, 1)
        for (var i = 0; i < order.length; i++) {
            if (order[i] > itemIndex)
                order[i]--
        }
        navItemOrder = order
        if (item) {
            item.__navIndex = -1
            item.__navigation = null
            item.parent = null
            item.destroy()
        }
        __containerItems = __itemList()
        __reindexItems()
        __scheduleBuild()
    }

    function buildNavigation() {
        __removeOrphanedTabs()
        var previousIndex = __followContainer() ? tabControl.currentIndex : -1
        var items = navItems
        var order = navItemOrder.slice()
        for (var i = 0; i < items.length; i++) {
            if (order.indexOf(i) < 0)
                order.push(i)
        }
        var hidden = 0
        var places = []
        var rows = []
        for (var pos = 0; pos < order.length; pos++) {
            var item = items[order[pos]]
            if (!item || !item.__isNavigationItem) {
                hidden++
                continue
            }
            if (!item.__navigation) {
                item.__navigation = navigation
                item.__navIndex = order[pos]
                item.showItemChanged.connect(__scheduleBuild)
                item.showInDrawerChanged.connect(__scheduleBuild)
                item.badgeValueChanged.connect(__scheduleBuild)
                // The drawer's rows show copies of these.
                item.titleChanged.connect(__scheduleBuild)
                item.iconChanged.connect(__scheduleBuild)
                item.iconFontChanged.connect(__scheduleBuild)
            }
            if (!item.showItem) {
                hidden++
                __removeTab(item)
                continue
            }
            if (!item.__tab)
                item.__tab = __createTab(item)
            places.push({ tab: item.__tab, target: pos - hidden })
            if (item.showInDrawer)
                rows.push({ text: item.title, icon: item.icon, iconFont: item.iconFont,
                            badgeValue: item.badgeValue, item: item })
        }
        // New tabs come last, and tabs of items that moved in the container stand where they were:
        // each goes to its place, the first first.
        for (var n = 0; n < places.length; n++)
            tabControl.moveTab(tabControl.indexOfTab(places[n].tab), places[n].target)
        tabControl.__stackInOrder()
        // After a change of the items made in the container itself, the section the user chose
        // stays chosen; without one the selected place stays selected, as the items would be
        // shown when loaded that way.
        if (previousIndex >= 0 && !tabControl.__keepChosenTab() && previousIndex < tabControl.count)
            tabControl.currentIndex = previousIndex
        navItemOrder = order
        __containerItems = __itemList()
        drawerList.model = rows
        __placeDrawerButton()
    }

    function __scheduleBuild() {
        if (__completed)
            Qt.callLater(buildNavigation)
    }

    function __createTab(item) {
        var tab = internalItemComponent.createObject(tabControl.__contentArea, { __userItem: item })
        if (item.source.toString() !== "")
            tab.source = Qt.binding(function () { return item.source })
        else
            tab.sourceComponent = Qt.binding(function () { return item.sourceComponent })
        tabControl.__insertItem(tabControl.count, tab)
        return tab
    }

    function __removeTab(item) {
        var tab = item.__tab
        if (!tab)
            return
        __releaseDrawerButton()
        item.__tab = null
        tabControl.removeTab(tabControl.indexOfTab(tab))
    }

    // A user's item destroyed from outside (for example by a reload) leaves the navigation on
    // the next turn, with its tab: tabs are not made over while an object is being destroyed.
    // The shared drawer button leaves its tab at once, so that it is not destroyed with it.
    function __itemDestroyed(item) {
        if (!__completed || __destroying || __appDestructing())
            return
        if (item.__tab)
            __releaseDrawerButton()
        __scheduleBuild()
    }

    function __removeOrphanedTabs() {
        var tabs = tabControl.__tabs
        for (var i = tabs.length - 1; i >= 0; i--) {
            if (!tabs[i].__userItem) {
                __releaseDrawerButton()
                tabControl.removeTab(i)
            }
        }
    }

    // The items placed in the container, removed from it or moved in it from outside (by a
    // reload of the app's files): navItemOrder, which refers to the items by their places in
    // the container, follows. The items that stay keep their order; a new item comes after the
    // one before it in the container; when items changed their places in the container, the
    // order becomes the container's. True when the container had changed.
    function __followContainer() {
        var items = __itemList()
        var known = __containerItems
        if (known.length === 0 || __sameItems(items, known)) {
            __containerItems = items
            return false
        }
        var shown = []
        for (var pos = 0; pos < navItemOrder.length; pos++) {
            var item = known[navItemOrder[pos]]
            if (item && items.indexOf(item) >= 0 && shown.indexOf(item) < 0)
                shown.push(item)
        }
        var kept = known.filter(function (item) { return !!item && items.indexOf(item) >= 0 })
        var keptNow = items.filter(function (item) { return kept.indexOf(item) >= 0 })
        if (!__sameItems(kept, keptNow)) {
            shown = items
        } else {
            for (var i = 0; i < items.length; i++) {
                if (shown.indexOf(items[i]) >= 0)
                    continue
                var before = i > 0 ? shown.indexOf(items[i - 1]) : -1
                shown.splice(before + 1, 0, items[i])
            }
        }
        navItemOrder = shown.map(function (item) { return items.indexOf(item) })
        __containerItems = items
        __reindexItems()
        return true
    }

    function __itemList() {
        var list = []
        for (var i = 0; i < navItems.length; i++)
            list.push(navItems[i])
        return list
    }

    function __sameItems(a, b) {
        if (a.length !== b.length)
            return false
        for (var i = 0; i < a.length; i++) {
            if (a[i] !== b[i])
                return false
        }
        return true
    }

    // Keeps each item's own index equal to its place among the navigation's items.
    function __reindexItems() {
        for (var i = 0; i < navItems.length; i++) {
            if (navItems[i].__navigation === navigation)
                navItems[i].__navIndex = i
        }
    }

    function __indexInContainer(item) {
        for (var i = 0; i < navItems.length; i++) {
            if (navItems[i] === item)
                return i
        }
        return -1
    }

    function __findStack(item) {
        for (; item; item = item.parent) {
            if (item.__isNavigationStack === true)
                return item
        }
        return null
    }

    function __releaseDrawerButton() {
        if (__buttonHolder && __buttonHolder[__buttonHolderProperty] === navDrawerButton)
            __buttonHolder[__buttonHolderProperty] = null
        __buttonHolder = null
        __buttonHolderProperty = ""
        navDrawerButton.parent = buttonStore
    }

    function __holdDrawerButton(holder, property) {
        __buttonHolder = holder
        __buttonHolderProperty = property
        holder[property] = navDrawerButton
    }

    // One drawer button for all stacks: in the parent stack's bar when that shows, else in the
    // bar or stack of the current section.
    function __placeDrawerButton() {
        __releaseDrawerButton()
        if (!drawerVisible)
            return
        var parentStack = parentNavStack
        if (parentStack && parentStack.navigationBar && parentStack.navigationBar.visible) {
            __holdDrawerButton(parentStack, "defaultLeftBarItem")
            return
        }
        var kids = __currentTab ? __currentTab.children : []
        for (var i = 0; i < kids.length; i++) {
            if (kids[i].__isNavigationStack === true) {
                __holdDrawerButton(kids[i], "defaultLeftBarItem")
                return
            }
            if (kids[i].isLeftColBar !== undefined && kids[i].leftBarItem !== undefined) {
                __holdDrawerButton(kids[i], "leftBarItem")
                return
            }
        }
    }

    // Whether the app this navigation shows in is being destroyed as a whole: its own window, not
    // the theme's app, which may be another one in the same process.
    function __appDestructing() {
        var application = navigation.Window.window || Theme.app
        return !!application && !!application._appIsDestructing
    }

    // With the tab bar at the top, the current stack moves up over it and its page down below it.
    function __updateTabOffsets() {
        var stack = __currentStack
        // A window that closes empties its stacks: nothing to place then, and the app's size
        // functions are gone.
        if (!stack || __destroying || __appDestructing())
            return
        var page = stack.currentPage
        var barShown = tabControl.__barShown && __tabBarAtTop && !!page && page.navigationBarHidden === false
        var barHeight = Theme.dp(tabControl.barHeight)
        stack.tabNavigationOffset = barShown ? -(barHeight + tabControl.tabBar.y) : 0
        if (page && page.tabNavigationOffset !== undefined)
            page.tabNavigationOffset = barShown ? barHeight : 0
    }

    on__CurrentTabChanged: Qt.callLater(__placeDrawerButton)
    on__CurrentStackChanged: Qt.callLater(__placeDrawerButton)
    onDrawerVisibleChanged: Qt.callLater(__placeDrawerButton)
    on__CurrentPageChanged: __updateTabOffsets()

    Component.onCompleted: {
        __completed = true
        buildNavigation()
    }
    Component.onDestruction: __destroying = true

    Connections {
        target: navigation.parentNavStack ? navigation.parentNavStack.navigationBar : null
        ignoreUnknownSignals: true
        function onVisibleChanged() { Qt.callLater(navigation.__placeDrawerButton) }
    }

    Connections {
        target: navigation.__currentTab
        ignoreUnknownSignals: true
        function onLoaded() { Qt.callLater(navigation.__placeDrawerButton) }
    }

    Connections {
        target: tabControl.tabBar
        function onYChanged() { navigation.__updateTabOffsets() }
    }

    Connections {
        target: navigation.__currentPage
        ignoreUnknownSignals: true
        function onNavigationBarHiddenChanged() { navigation.__updateTabOffsets() }
    }

    Item {
        id: itemContainer
        visible: false
        // Items added, removed or moved here from outside the functions above.
        onChildrenChanged: navigation.__scheduleBuild()
    }

    Item {
        id: buttonStore
        visible: false
    }

    Component {
        id: internalItemComponent
        NavigationItem {
            readonly property Item __user: __userItem
            title: __user ? __user.title : ""
            icon: __user ? __user.icon : ""
            iconFont: __user ? __user.iconFont : ""
            iconComponent: __user ? __user.iconComponent : null
            showItem: !!__user && __user.showItem
            showInDrawer: !!__user && __user.showInDrawer
            badgeValue: __user ? __user.badgeValue : ""
            active: !!__user && __user.active
            asynchronous: !!__user && __user.asynchronous
            enabled: !__user || __user.enabled
            onSelected: __user.selected()
            onLoaded: __user.loaded()
            onWillChange: __user.willChange(event, tab && tab.__userItem ? tab.__userItem : tab, index)
        }
    }

    TabControl {
        id: tabControl
        x: navigation.drawerInline ? appDrawer.x + appDrawer.width : 0
        width: navigation.width - x
        height: navigation.height
        tabPosition: navigation.tabPosition
        textSize: Theme.navigationTabBar.textSize
        barHeight: Theme.navigationTabBar.height
        dividerColor: Theme.navigationTabBar.dividerColor
        backgroundColor: Theme.navigationTabBar.backgroundColor
        iconSize: Theme.navigationTabBar.iconSize
        titleColor: Theme.navigationTabBar.titleColor
        titlePressedColor: Theme.navigationTabBar.titlePressedColor
        titleOffColor: Theme.navigationTabBar.titleOffColor
        titleDisabledColor: Theme.navigationTabBar.titleDisabledColor
        showOnlySelectedLabel: Theme.navigationTabBar.showOnlySelectedLabel
        showIcon: true
        textMaximumLineCount: 1
        fontCapitalization: Font.MixedCase
        fontBold: false
        markerColor: "transparent"
        __drawer: appDrawer
        __barShown: navigation.tabsVisible && !(navigation.__currentPage && navigation.__currentPage.tabBarHidden)
        __barTop: navigation.statusBarOffset
                  + (navigation.__currentStack && navigation.__currentPage
                     && !navigation.__currentPage.navigationBarHidden
                     ? Theme.dp(Theme.navigationBar.height) : 0)
        __translucency: navigation.__tabBarAtTop && navigation.__currentPage
                        && navigation.__currentPage.navigationBarTranslucency !== undefined
                        ? navigation.__currentPage.navigationBarTranslucency : 0
    }

    AppDrawer {
        id: appDrawer
        visible: navigation.drawerVisible
        enabled: navigation.drawerVisible
        keepOpen: navigation.drawerFixed
        minifyEnabled: navigation.drawerMinifyEnabled
        z: 10
        slideInStartY: navigation.statusBarOffset
                       + (tabControl.tabBar.visible && navigation.__tabBarAtTop ? tabControl.tabBar.height : 0)
                       + (navigation.__currentStack && navigation.__currentStack.navigationBar.visible
                          ? navigation.__currentStack.navigationBar.height : 0)

        NavigationDrawerList {
            id: drawerList
            navigation: navigation
            onRowSelected: {
                var tab = navigationItem ? navigationItem.__tab : null
                if (tab)
                    tabControl.tabClicked(tab, tabControl.indexOfTab(tab))
                if (!navigation.drawerInline)
                    appDrawer.close()
            }
        }

        Rectangle {
            anchors.right: parent.right
            width: Theme.navigationAppDrawer.dividerHeight
            height: parent.height
            color: Theme.navigationAppDrawer.dividerColor
        }
    }
}
