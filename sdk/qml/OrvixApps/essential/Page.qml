import QtQuick 2.12
import QtQuick.Window 2.12
import OrvixApps 1.0
import "../navigation" as NavigationParts

// One screen of an app. Inside a navigation stack the page follows the stack's geometry, bar
// and transitions and carries the iOS back gesture; its own children live in a safe-area
// container.
MouseArea {
    id: page

    default property alias __content: contentContainer.data

    property string title
    property color backgroundColor: Theme.backgroundColor
    property bool tabBarHidden: false
    readonly property bool hasTabs: {
        var kids = contentContainer.children
        for (var i = 0; i < kids.length; i++) {
            var kid = kids[i]
            if (kid.__isTabControl === true || kid.__isNavigation === true || kid.__isAppTabBar === true)
                return true
        }
        return false
    }
    readonly property var navigationStack: actualNavigationStack ? actualNavigationStack : __findStack(parent)
    property var actualNavigationStack: null
    property Item leftBarItem: null
    property Item rightBarItem: null
    property Item titleItem: AppText {
        readonly property bool __isDefaultTitleItem: true
        objectName: "_DefaultTitleItem"
        text: page.title
        wrapMode: Text.NoWrap
        elide: Text.ElideRight
        maximumLineCount: 1
        color: Theme.navigationBar.titleColor
        font.family: Theme.navigationBar.titleTextFont
        font.bold: Theme.navigationBar.titleTextBold
        font.pixelSize: Theme.dp(Theme.navigationBar.titleTextSize)
    }
    property bool navigationBarHidden: false
    property real navigationBarTranslucency: 0.0
    property bool backNavigationEnabled: true
    property bool backSwipeEnabled: true
    readonly property bool canNavigateBack: (isLeftCol && depth > 0)
                                            || (!!navigationStack
                                                && (navigationStack.splitViewActive
                                                    ? depth > navigationStack.leftColumnIndex + 1
                                                    : depth > 0))
    property bool isCurrentStackPage: false
    property bool useSafeArea: true
    readonly property alias safeArea: safeAreaItem
    property alias contentPaddingAnchorItem: paddingAnchor
    property int preferredScreenOrientation: 0
    property int depth: 0
    readonly property bool isLeftCol: !!navigationStack && navigationStack.splitView
                                      && depth === navigationStack.leftColumnIndex
    readonly property var navigationBar: !navigationStack ? null
                                         : isLeftCol && navigationStack.splitViewActive
                                           ? navigationStack.leftColumnBar : navigationStack.navigationBar
    property real yOffset: 0
    property real tabNavigationOffset: 0
    property real transitionFactor: 0

    signal pushed
    signal popped
    signal willPop(var event)
    signal appeared
    signal disappeared

    property var __savedOrientation: undefined
    property var __insets: ({ left: 0, top: 0, right: 0, bottom: 0 })
    readonly property bool __inStack: !!navigationStack && parent === navigationStack.__stackView
    readonly property bool __dragged: backGesture.drag.active
    readonly property real __yValue: {
        if (!__inStack)
            return 0
        var bar = navigationBar
        if (!bar || !bar.visible)
            return tabNavigationOffset
        if (navigationBarTranslucency > 0)
            return 0
        return bar.height + tabNavigationOffset
    }
    readonly property real __widthRule: !__inStack ? implicitWidth
                                        : isLeftCol && navigationStack.splitViewActive
                                          ? navigationStack.leftColumnWidth : parent.width
    readonly property real __heightRule: !__inStack ? implicitHeight : parent.height - __yValue
    readonly property real __xRule: __inStack && isLeftCol && navigationStack.splitViewActive
                                    ? -navigationStack.leftColumnWidth : 0
    readonly property bool __visibleRule: !__inStack
                                          || isLeftCol && navigationStack.splitViewActive
                                          || (depth >= navigationStack.depth - navigationStack.__visibleDepth
                                              && (depth < navigationStack.depth || navigationStack.transitioning))

    // The library finds its pages by this marker; the object name is the app's to change.
    readonly property bool __isPage: true
    objectName: "_Page"
    visible: __visibleRule
    // The left column of an active split view stays usable beside the current page.
    enabled: !navigationStack || isCurrentStackPage || (isLeftCol && navigationStack.splitViewActive)
    width: __widthRule
    height: __heightRule
    x: __xRule
    y: __inStack ? __yValue + yOffset : 0
    z: isLeftCol && navigationStack.splitViewActive ? 1 : 0

    onVisibleChanged: {
        if (visible !== __visibleRule)
            visible = Qt.binding(function () { return page.__visibleRule })
        if (visible)
            setPageInsets()
    }
    onClicked: page.forceActiveFocus()
    onWidthChanged: setPageInsets()
    onHeightChanged: setPageInsets()
    Component.onCompleted: setPageInsets()

    onIsCurrentStackPageChanged: {
        if (preferredScreenOrientation !== 0 && typeof nativeUtils !== "undefined" && nativeUtils) {
            if (isCurrentStackPage) {
                __savedOrientation = nativeUtils.preferredScreenOrientation
                nativeUtils.preferredScreenOrientation = preferredScreenOrientation
            } else if (__savedOrientation !== undefined) {
                nativeUtils.preferredScreenOrientation = __savedOrientation
            }
        }
        if (isCurrentStackPage)
            appeared()
        else
            disappeared()
    }

    Component.onDestruction: {
        var stack = navigationStack
        // An app going away as a whole takes its stacks with it: nothing to pop then, and the app's
        // own functions are already gone. The app is the page's own window: a process can hold
        // several apps (a start screen and the project it runs, or the next project), and the
        // theme's app may be another one.
        var application = page.Window.window || Theme.app
        if (!stack || !stack.__stackView || !isCurrentStackPage
                || (application && application._appIsDestructing))
            return
        if (stack.depth > 1)
            stack.__stackView.pop({ immediate: true })
        else
            stack.__stackView.clear()
    }

    // The stack view sizes what it shows; a page keeps its own geometry rule.
    function __bindGeometry() {
        width = Qt.binding(function () { return page.__widthRule })
        height = Qt.binding(function () { return page.__heightRule })
    }

    function __resetX() {
        x = Qt.binding(function () { return page.__xRule })
    }

    function __findStack(item) {
        for (; item; item = item.parent) {
            if (item.__isNavigationStack === true)
                return item
        }
        return null
    }

    // The app's content item when the page is shown in the app's window. A page in another
    // window (another app window may have become the theme's app meanwhile) is measured
    // against its own window, never against the edges of a window it is not in.
    function __insetRoot() {
        var application = Theme.app
        var root = application && application.contentItem ? application.contentItem : null
        var own = page.Window.window
        if (root && own && root.Window.window !== own)
            return own.contentItem
        return root
    }

    // The page's distance from the app's edges decides how much of the native safe-area inset
    // still covers it.
    function setPageInsets() {
        if (!Theme._nativeUtilsAvailable || !visible)
            return
        var insets = nativeUtils.safeAreaInsets
        var root = __insetRoot()
        if (!root)
            return
        var offsetX = x
        var offsetY = yOffset
        var topLeft = mapToItem(root, -offsetX, -offsetY)
        var left = Math.max(0, insets.left - topLeft.x)
        var top = Math.max(0, insets.top - topLeft.y)
        var right = Math.max(0, insets.right - (root.width - topLeft.x - width))
        var bottom = Math.max(0, insets.bottom - (root.height - topLeft.y - height))
        __insets = { left: left, top: top, right: right, bottom: bottom }
    }

    Connections {
        target: Theme._nativeUtilsAvailable ? nativeUtils : null
        ignoreUnknownSignals: true
        function onSafeAreaInsetsChanged() { Qt.callLater(page.setPageInsets) }
        function onDeviceOrientationChanged() { Qt.callLater(page.setPageInsets) }
    }

    Rectangle {
        anchors.fill: parent
        color: page.backgroundColor
    }

    NavigationParts.PageBackGesture {
        id: backGesture
        page: page
        anchors.fill: parent

        Item {
            id: contentContainer
            anchors.fill: parent
            anchors.topMargin: page.useSafeArea ? page.__insets.top : 0
            anchors.leftMargin: page.useSafeArea ? page.__insets.left : 0
            anchors.rightMargin: page.useSafeArea ? page.__insets.right : 0

            Item {
                id: safeAreaItem
                anchors.fill: parent
                anchors.topMargin: page.useSafeArea ? 0 : page.__insets.top
                anchors.leftMargin: page.useSafeArea ? 0 : page.__insets.left
                anchors.rightMargin: page.useSafeArea ? 0 : page.__insets.right
                anchors.bottomMargin: page.__insets.bottom
            }

            Item {
                id: paddingAnchor
                readonly property real __padding: Theme.dp(Theme.contentPadding)
                anchors.fill: parent
                anchors.margins: __padding
                anchors.bottomMargin: page.useSafeArea ? Math.max(page.__insets.bottom, __padding) : __padding
            }
        }
    }
}
