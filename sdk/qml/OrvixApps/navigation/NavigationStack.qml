import QtQuick 2.12
import QtQuick.Controls 1.4 as QC1
import OrvixApps 1.0
import "../controls/layering.js" as Layering

// Pages shown one over the other, with a navigation bar that follows the current page, the
// platform's transitions, the back button and an optional split view (master column left,
// details right).
Item {
    id: navigationStack

    property bool splitView: false
    readonly property bool splitViewActive: splitView && visible && depth > leftColumnIndex
    property int leftColumnIndex: 0
    property real leftColumnWidth: Math.min(width / 3, dp(300))
    property var initialPage: null
    readonly property int depth: stackView.depth
    readonly property Item currentPage: stackView.currentItem
    // The stack view counts a page before it has made it; the current item follows once it
    // has, so the page is looked up again then.
    readonly property Item leftColumnPage: splitViewActive && !!currentPage
                                           ? stackView.get(leftColumnIndex, true) : null
    readonly property string currentTitle: currentPage && currentPage !== leftColumnPage
                                           && currentPage.title !== undefined ? currentPage.title : ""
    readonly property Item previousPage: __previousPage
    readonly property string previousTitle: previousPage && previousPage.title !== undefined
                                            ? previousPage.title : ""
    readonly property bool canNavigateBack: (leftColumnBar.visible && leftColumnBar.backButtonVisible)
                                            || (mainBar.visible && mainBar.backButtonVisible)
    readonly property alias navigationBar: mainBar
    readonly property alias leftColumnBar: leftBar
    property bool navigationBarShadow: tabNavigationOffset === 0 && !(currentPage && currentPage.hasTabs)
    readonly property bool transitioning: stackView.busy
    property alias transitionDelegate: stackView.delegate
    readonly property alias transitionDelegateiOS: iosDelegate
    readonly property alias transitionDelegateAndroid: androidDelegate
    property bool backButtonEnabled: true
    property Item defaultLeftBarItem: null
    property real tabNavigationOffset: 0

    signal pushed(Item page)
    signal popped(Item page)
    signal transitionFinished

    readonly property alias __stackView: stackView
    property Item __previousPage: null
    readonly property int __visibleDepth: transitioning || (!!currentPage && !!currentPage.__dragged) ? 2 : 1
    readonly property Item __barPage: __isPage(currentPage) && currentPage !== leftColumnPage ? currentPage : null
    readonly property Item __previousBarPage: __isPage(previousPage) && previousPage !== __barPage ? previousPage : null
    property bool __initialPushed: false

    // Pages, navigations and the app find their stack by this marker, whatever its object name.
    readonly property bool __isNavigationStack: true
    objectName: "_NavigationStack"
    width: parent ? parent.width : 0
    anchors.top: parent ? parent.top : undefined
    anchors.bottom: parent ? parent.bottom : undefined
    anchors.topMargin: tabNavigationOffset

    function dp(px) {
        return Theme.dp(px)
    }

    function push(source, options) {
        var pushable = __pushable(source, "push")
        return pushable ? __push(pushable, options) : null
    }

    function __push(source, options) {
        var current = currentPage
        __previousPage = splitViewActive && current && current === leftColumnPage ? null : current
        var immediate = splitViewActive && stackView.depth + 1 <= leftColumnIndex + 2
        var page = stackView.push({ item: source, properties: options, immediate: immediate })
        if (!page)
            return page
        if (page.depth !== undefined)
            page.depth = stackView.depth - 1
        if (page.__bindGeometry)
            page.__bindGeometry()
        if (current && current !== page && current.isCurrentStackPage !== undefined)
            current.isCurrentStackPage = false
        if (page.isCurrentStackPage !== undefined)
            page.isCurrentStackPage = true
        pushed(page)
        return page
    }

    function pop(options) {
        return __pop(options, false)
    }

    function popAllExceptFirst() {
        return pop(stackView.get(leftColumnIndex))
    }

    function popAllExceptFirstAndPush(source, options) {
        var pushable = __pushable(source, "popAllExceptFirstAndPush")
        if (!pushable || popAllExceptFirst() === false)
            return null
        return __push(pushable, options)
    }

    function clearAndPush(source, options) {
        var pushable = __pushable(source, "clearAndPush")
        if (!pushable)
            return null
        stackView.clear()
        __previousPage = null
        return __push(pushable, options)
    }

    // What the stack view can show for `source`: an item, a component that is ready, or the
    // component loaded from a URL. Anything else is refused with a warning naming the reason,
    // and the stack stays as it is.
    function __pushable(source, caller) {
        var refuse = function (reason) {
            console.warn("NavigationStack: " + caller + "() ignored: " + reason)
            return null
        }
        if (source === undefined || source === null)
            return refuse("no page given (" + source + ")")
        if (typeof source === "object" && source.hasOwnProperty("x"))
            return source
        if (typeof source === "object" && source.hasOwnProperty("createObject")) {
            if (source.status === Component.Error)
                return refuse("the component has errors: " + source.errorString())
            return source
        }
        // A URL: given as text, or as a url value, which reads back as its text.
        var url = typeof source === "string" ? source
                : typeof source === "object" && !source.hasOwnProperty("objectName")
                  && String(source) !== String({}) ? String(source) : ""
        if (url === "") {
            return refuse("not a page, component or URL: "
                          + (typeof source === "object" ? String(source) : typeof source + " " + source))
        }
        var component = Qt.createComponent(url)
        if (component.status === Component.Error)
            return refuse("could not load " + url + ": " + component.errorString())
        return component
    }

    function getPage(index, dontLoad) {
        return stackView.get(index, dontLoad)
    }

    function contains(page) {
        return stackView.find(function (item) { return item === page }, true) !== null
    }

    // Pops without asking the page when it already agreed (the back gesture asked it).
    function __pop(options, skipVeto) {
        if (stackView.depth <= 1)
            return undefined
        var current = currentPage
        if (!skipVeto && current && current.willPop !== undefined) {
            var event = { accepted: true }
            current.willPop(event)
            if (!event.accepted)
                return false
        }
        var target = options && options.parent === stackView ? options : null
        __previousPage = current === leftColumnPage && options === current ? null : current
        var depthAfter = target ? __indexOf(target) + 1 : stackView.depth - 1
        var immediate = splitViewActive && depthAfter <= leftColumnIndex + 1
        var page = target ? stackView.pop({ item: target, immediate: immediate })
                          : stackView.pop({ immediate: immediate })
        if (!page)
            return page
        if (page.isCurrentStackPage !== undefined)
            page.isCurrentStackPage = false
        var uncovered = currentPage
        if (uncovered && uncovered.isCurrentStackPage !== undefined)
            uncovered.isCurrentStackPage = true
        popped(page)
        return page
    }

    // Plain items can be pushed too; only pages fill the bars.
    function __isPage(item) {
        return !!item && item.titleItem !== undefined && item.navigationBarHidden !== undefined
    }

    function __indexOf(page) {
        for (var i = 0; i < stackView.depth; i++) {
            if (stackView.get(i, true) === page)
                return i
        }
        return -1
    }

    function __setPreviousPage(page) {
        __previousPage = page
    }

    // After a transition both pages are back at their own place: a transition may have moved
    // the page it uncovered, which for the left column page is not x 0.
    function __transitionDone(exitItem, enterItem) {
        if (enterItem && enterItem.__resetX)
            enterItem.__resetX()
        if (exitItem) {
            if (exitItem.__resetX)
                exitItem.__resetX()
            else
                exitItem.x = 0
            if (exitItem.yOffset !== undefined)
                exitItem.yOffset = 0
            else
                exitItem.y = 0
        }
        transitionFinished()
    }

    function __pushInitialPage() {
        if (stackView.depth > 0)
            return
        if (!initialPage) {
            for (var i = 0; i < children.length; i++) {
                if (children[i].__isPage === true) {
                    initialPage = children[i]
                    break
                }
            }
        }
        if (initialPage)
            push(initialPage)
    }

    onPushed: {
        if (page.actualNavigationStack !== undefined)
            page.actualNavigationStack = navigationStack
        if (page.pushed !== undefined)
            page.pushed()
    }
    onPopped: {
        if (page.popped !== undefined)
            page.popped()
    }
    onChildrenChanged: Qt.callLater(__pushInitialPage)
    onInitialPageChanged: Qt.callLater(__pushInitialPage)
    Component.onCompleted: __pushInitialPage()

    Connections {
        target: navigationStack.backButtonEnabled && navigationStack.parent && navigationStack.parent.visible
                ? Theme.app : null
        ignoreUnknownSignals: true
        function onBackButtonPressedGlobally(event) {
            navigationStack.__handleBackButton(event)
        }
    }

    // The app's back button: pops while the page may be left; keeps the app open when the page
    // forbids leaving; leaves the event alone under an open overlay.
    function __handleBackButton(event) {
        if (event.accepted)
            return
        if (Layering.pagesCovered(Theme.app, InputDialog, PictureViewer))
            return
        var page = currentPage
        if (page && page.backNavigationEnabled && page.canNavigateBack) {
            if (pop())
                event.accepted = true
        } else if (splitViewActive && leftColumnPage && leftColumnPage.backNavigationEnabled
                   && leftColumnPage.canNavigateBack) {
            if (pop(stackView.get(leftColumnIndex - 1)))
                event.accepted = true
        }
        if (event.accepted)
            return
        var guard = splitViewActive && leftColumnPage ? leftColumnPage : page
        if (page && !page.backNavigationEnabled || guard && !guard.backNavigationEnabled)
            event.accepted = true
    }

    QC1.StackView {
        id: stackView
        anchors.fill: parent
        anchors.leftMargin: navigationStack.splitViewActive ? navigationStack.leftColumnWidth : 0
        delegate: Theme.isAndroid ? androidDelegate : iosDelegate
    }

    NavigationStackDelegateIos {
        id: iosDelegate
        stack: navigationStack
    }

    NavigationStackDelegateAndroid {
        id: androidDelegate
        stack: navigationStack
    }

    Rectangle {
        x: navigationStack.leftColumnWidth
        y: navigationStack.tabNavigationOffset > 0 || !leftBar.visible || leftBar.height < mainBar.height
           ? Math.max(leftBar.visible ? leftBar.height : 0, mainBar.visible ? mainBar.height : 0) : 0
        width: Theme.isWinPhone ? 0 : 1
        height: parent.height - y
        color: Theme.dividerColor
        visible: navigationStack.splitViewActive
        z: 2
    }

    NavigationBar {
        id: mainBar
        navigationStack: navigationStack
        x: navigationStack.splitViewActive ? navigationStack.leftColumnWidth : 0
        width: parent.width - x
        z: 3
        readonly property Item __page: navigationStack.__barPage
        readonly property Item __previous: navigationStack.__previousBarPage
        visible: !__page || !__page.navigationBarHidden
        titleItem: __page ? __page.titleItem : null
        leftBarItem: __page && __page.leftBarItem ? __page.leftBarItem
                   : !navigationStack.splitViewActive && !backButtonVisible ? navigationStack.defaultLeftBarItem : null
        rightBarItem: __page ? __page.rightBarItem : null
        translucency: __page ? __page.navigationBarTranslucency : 0
        backButtonVisible: !!__page && !__page.leftBarItem && __page.backNavigationEnabled && __page.canNavigateBack
        transitionFactor: __previous ? __previous.transitionFactor : 0
        transitionTitleItem: __previous ? __previous.titleItem : null
        transitionLeftBarItem: __previous ? __previous.leftBarItem : null
        transitionRightBarItem: __previous ? __previous.rightBarItem : null
        transitionTranslucency: __previous ? __previous.navigationBarTranslucency : 0
        transitionBackButtonVisible: !!__previous && !__previous.leftBarItem && __previous.backNavigationEnabled
                                     && __previous.canNavigateBack
        transitionNavigationBarHidden: !!__previous && __previous.navigationBarHidden
    }

    NavigationBar {
        id: leftBar
        navigationStack: navigationStack
        isLeftColBar: true
        width: navigationStack.leftColumnWidth
        z: 3
        readonly property Item __page: navigationStack.leftColumnPage
        visible: navigationStack.splitViewActive && !!__page && !__page.navigationBarHidden
        titleItem: __page ? __page.titleItem : null
        leftBarItem: __page && __page.leftBarItem ? __page.leftBarItem
                   : navigationStack.splitViewActive && !backButtonVisible ? navigationStack.defaultLeftBarItem : null
        rightBarItem: __page ? __page.rightBarItem : null
        translucency: __page ? __page.navigationBarTranslucency : 0
        backButtonVisible: !!__page && !__page.leftBarItem && __page.backNavigationEnabled && __page.canNavigateBack
    }

    Rectangle {
        anchors.top: mainBar.bottom
        x: mainBar.x
        width: mainBar.width
        height: navigationStack.dp(mainBar.shadowHeight)
        z: 3
        opacity: 1 - mainBar.translucency
        visible: navigationStack.navigationBarShadow && mainBar.visible && mainBar.shadowHeight > 0
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(0, 0, 0, 0.2) }
            GradientStop { position: 1; color: "transparent" }
        }
    }
}
