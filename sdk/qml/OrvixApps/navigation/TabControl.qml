import QtQuick 2.12
import OrvixApps 1.0
import "../controls/layering.js" as Layering
import "../../Orvix/core/childorder.js" as ChildOrder

// Sections shown one at a time, chosen by a bar of tabs at the top or bottom edge. Each tab is
// a NavigationItem: declared inside the control, given to it while it runs, or added through
// its functions.
Item {
    id: tabControl

    default property alias __data: contentArea.data

    property int tabPosition: Theme.isAndroid ? Qt.TopEdge : Qt.BottomEdge
    property bool showIcon: Theme.tabBar.showIcon
    property real textSize: Theme.tabBar.textSize
    property int fontCapitalization: Theme.tabBar.fontCapitalization
    property bool fontBold: Theme.tabBar.fontBold
    property real barHeight: Theme.tabBar.height
    property color dividerColor: Theme.tabBar.dividerColor
    property color markerColor: Theme.tabBar.markerColor
    property color backgroundColor: Theme.tabBar.backgroundColor
    property real iconSize: Theme.tabBar.iconSize
    property color titleColor: Theme.tabBar.titleColor
    property color titlePressedColor: Theme.tabBar.titlePressedColor
    property color titleOffColor: Theme.tabBar.titleOffColor
    property color titleDisabledColor: Theme.tabBar.titleDisabledColor
    property int textMaximumLineCount: Theme.tabBar.textMaximumLineCount
    property bool showOnlySelectedLabel: false
    property font textFont: Qt.font({ pixelSize: Theme.sp(textSize), capitalization: fontCapitalization,
                                      family: Theme.normalFont.name, bold: fontBold })
    property int currentIndex: 0
    readonly property int count: __tabs.length
    readonly property Item currentTab: __started ? __tabAt(__tabs, currentIndex) : null
    readonly property alias tabBar: bar
    readonly property alias __contentArea: contentArea

    signal tabClicked(Item tab, int index)

    property var __tabs: []
    property bool __started: false
    property bool __completed: false
    property bool __destroying: false
    // The navigation items among the content's children as last seen, in their order there.
    property var __childItems: []
    // The tab the user chose (by a click, a drawer row or the back button) while it is current,
    // and its title then: it stays current when tabs are added, removed or moved around it.
    property bool __picked: false
    property Item __pickedTab: null
    property string __pickedTitle
    // The current index as declared or set by the program: where the current tab is when the
    // user has not chosen one.
    property int __place: 0
    // While the tabs change and the current index follows them: no tab shows in passing, which
    // would load its content.
    property bool __settling: false
    // Set by a navigation: whether the bar shows, where a top bar sits, and how translucent it is.
    property bool __barShown: true
    property real __barTop: 0
    property real __translucency: 0
    // A navigation's drawer: while open it takes the back button first.
    property Item __drawer: null
    readonly property bool __atTop: tabPosition === Qt.TopEdge
    readonly property real __bottomInset: !__atTop && Theme._nativeUtilsAvailable
                                          ? nativeUtils.safeAreaInsets.bottom : 0

    readonly property bool __isTabControl: true
    objectName: "_TabControl"

    function getTab(index) {
        return __tabAt(__tabs, index)
    }

    function addTab(title, component) {
        return insertTab(__tabs.length, title, component)
    }

    function insertTab(index, title, component) {
        var tab = navigationItemComponent.createObject(contentArea, { title: title || "" })
        if (component)
            tab.sourceComponent = component
        __insertItem(index, tab)
        return tab
    }

    function moveTab(from, to) {
        var tabs = __tabs.slice()
        if (from === to || from < 0 || to < 0 || from >= tabs.length || to >= tabs.length)
            return
        var current = currentIndex
        var tab = tabs.splice(from, 1)[0]
        tabs.splice(to, 0, tab)
        __settling = true
        __tabs = tabs
        if (current === from)
            currentIndex = to
        else if (from < current && to >= current)
            currentIndex = current - 1
        else if (from > current && to <= current)
            currentIndex = current + 1
        __settled()
    }

    function removeTab(index) {
        var tabs = __tabs.slice()
        if (index < 0 || index >= tabs.length)
            return
        var tab = tabs.splice(index, 1)[0]
        var current = currentIndex
        if (tab === __pickedTab)
            __pick(null)
        __settling = true
        __tabs = tabs
        if (index < current || (index === current && current > 0 && current >= tabs.length))
            currentIndex = current - 1
        __place = currentIndex
        __settled()
        tab.visible = false
        // Out of the content at once: until it is gone it is no child that could become a tab.
        tab.parent = null
        tab.destroy()
    }

    function indexOfTab(tab) {
        return __tabs.indexOf(tab)
    }

    // Makes an existing navigation item a tab at the given position.
    function __insertItem(index, tab) {
        // The item may already have become a tab as it entered the content.
        var tabs = __tabs.filter(function (known) { return known !== tab })
        index = Math.max(0, Math.min(index, tabs.length))
        var current = currentIndex
        tab.parent = contentArea
        tabs.splice(index, 0, tab)
        __settling = true
        __tabs = tabs
        if (tabs.length > 1 && index <= current)
            currentIndex = current + 1
        __settled()
    }

    // Only the current tab shows. Set rather than bound: a tab taken out of the control keeps
    // the visibility it was left with.
    function __showCurrent() {
        if (__settling)
            return
        for (var i = 0; i < __tabs.length; i++)
            __tabs[i].visible = i === currentIndex
    }

    // Places the tabs' items in the content in the tabs' order, as a control loaded with its
    // items in that order has them: a tab made after others and moved before them stands there.
    // An item given to the control itself goes to the end of the content (see onChildrenChanged);
    // those from the first out of place on go there again, in order.
    function __stackInOrder() {
        var items = __navigationItems(contentArea.children)
        var tabs = __tabs.filter(function (tab) { return items.indexOf(tab) >= 0 })
        var first = 0
        while (first < tabs.length && items[first] === tabs[first])
            first++
        for (var i = first; i < tabs.length; i++)
            tabs[i].parent = tabControl
    }

    function __navigationItems(kids) {
        var items = []
        for (var i = 0; i < kids.length; i++) {
            if (kids[i].__isNavigationItem && items.indexOf(kids[i]) < 0)
                items.push(kids[i])
        }
        return items
    }

    // The navigation items placed in the content, taken out of it or moved in it from outside
    // the functions above (by the program, or by a reload of the app's files): the tabs follow,
    // as the items would be shown when loaded that way. The tab the user chose stays current;
    // otherwise the current place stays.
    function __followChildren() {
        if (__destroying)
            return
        var items = __navigationItems(contentArea.children)
        var tabs = ChildOrder.follow(__tabs, __childItems, items)
        __childItems = items
        if (ChildOrder.same(tabs, __tabs))
            return
        for (var r = 0; r < __tabs.length; r++) {
            // Items moved elsewhere hide, as anywhere else; destroyed ones are left alone.
            if (tabs.indexOf(__tabs[r]) < 0 && __tabs[r] && __tabs[r].parent)
                __tabs[r].visible = false
        }
        __settling = true
        __tabs = tabs
        if (!__keepChosenTab())
            currentIndex = __place
        __settled()
    }

    function __settled() {
        __settling = false
        __showCurrent()
    }

    // After tabs came, went or moved: the tab the user chose is current again. False when the
    // user chose none, or it is gone.
    function __keepChosenTab() {
        var chosen = __picked ? __chosenTab(__tabs) : null
        __pick(chosen)
        if (chosen)
            currentIndex = __tabs.indexOf(chosen)
        return !!chosen
    }

    function __pick(tab) {
        __picked = !!tab
        __pickedTab = tab
        __pickedTitle = tab ? tab.title : ""
    }

    // The tab the user chose, among the given tabs: its item while that shows the title it had;
    // else the one tab with that title (a reload that pairs items by their places may give the
    // chosen item the title and content of one declared before it, or take it away); else its
    // item still, whatever its title now.
    function __chosenTab(tabs) {
        var own = tabs.indexOf(__pickedTab) >= 0 ? __pickedTab : null
        if (own && own.title === __pickedTitle)
            return own
        var named = tabs.filter(function (tab) { return tab.title === __pickedTitle })
        return named.length === 1 ? named[0] : own
    }

    function __tabAt(tabs, index) {
        return index >= 0 && index < tabs.length ? tabs[index] : null
    }

    // A click on a tab, a drawer row or the back button: the current tab again goes back to its
    // start; another tab is chosen unless the current one refuses to be left.
    function __selectTab(tab, index) {
        if (!tab || !tab.enabled)
            return
        var current = __tabAt(__tabs, currentIndex)
        if (index === currentIndex) {
            __pick(tab)
            var stack = tab.navigationStack
            if (stack && stack.depth > 1)
                stack.popAllExceptFirst()
            else if (tab.listView && tab.listView.positionViewAtBeginning)
                tab.listView.positionViewAtBeginning()
            return
        }
        if (current) {
            var event = { accepted: true }
            current.willChange(event, tab, index)
            if (!event.accepted)
                return
        }
        __pick(tab)
        currentIndex = index
        tab.selected()
    }

    onTabClicked: __selectTab(tab, index)
    onCurrentIndexChanged: {
        if (!__picked || __tabAt(__tabs, currentIndex) !== __pickedTab) {
            __pick(null)
            __place = currentIndex
        }
        __showCurrent()
    }
    on__TabsChanged: __showCurrent()
    // A navigation item given to the control itself by the program goes to the content, as a
    // declared one does.
    onChildrenChanged: {
        if (!__completed || __destroying)
            return
        var items = __navigationItems(children)
        for (var i = 0; i < items.length; i++)
            items[i].parent = contentArea
    }

    Component.onCompleted: {
        __completed = true
        __place = currentIndex
        var items = __navigationItems(children)
        for (var i = 0; i < items.length; i++)
            items[i].parent = contentArea
        __followChildren()
        startTimer.start()
    }
    Component.onDestruction: __destroying = true

    Timer {
        id: startTimer
        interval: 1
        onTriggered: tabControl.__started = true
    }

    Component {
        id: navigationItemComponent
        NavigationItem {}
    }

    Connections {
        target: tabControl.visible ? Theme.app : null
        ignoreUnknownSignals: true
        function onBackButtonPressedGlobally(event) {
            tabControl.__handleBackButton(event)
        }
    }

    // The app's back button goes back to the first tab once the current one has nothing to go
    // back to.
    function __handleBackButton(event) {
        if (event.accepted || currentIndex === 0 || (__drawer && __drawer.isOpen && !__drawer.keepOpen))
            return
        if (Layering.pagesCovered(Theme.app, InputDialog, PictureViewer))
            return
        var tab = __tabAt(__tabs, currentIndex)
        var stack = tab ? tab.navigationStack : null
        if (stack) {
            if (stack.canNavigateBack)
                return
            var guard = stack.splitViewActive && stack.leftColumnPage ? stack.leftColumnPage : stack.currentPage
            if (guard && guard.backNavigationEnabled === false)
                return
        }
        tabClicked(__tabAt(__tabs, 0), 0)
        event.accepted = true
    }

    Item {
        id: contentArea
        anchors.fill: parent
        // Followed on the next turn of the event loop: what moves an item out and back in,
        // and an item that is being destroyed, are not seen half done.
        onChildrenChanged: {
            if (tabControl.__completed)
                Qt.callLater(tabControl.__followChildren)
        }
        anchors.topMargin: bar.visible && tabControl.__atTop ? bar.y + bar.height : 0
        anchors.bottomMargin: bar.visible && !tabControl.__atTop ? bar.height : 0
    }

    TabControlBar {
        id: bar
        control: tabControl
        width: parent.width
        y: tabControl.__atTop ? tabControl.__barTop : parent.height - height
        z: 2
        visible: tabControl.__barShown && tabControl.count > 0
    }
}
