import QtQuick 2.12
import OrvixApps 1.0

// The top bar of a navigation stack: back button or left item, title and right items in the
// platform's look, with a second layer that shows the previous page's items while an iOS
// transition cross-fades.
Item {
    id: navBar

    property var navigationStack: null
    property bool isLeftColBar: false

    property Item leftBarItem: null
    property Item titleItem: null
    property Item rightBarItem: null
    property Item transitionLeftBarItem: null
    property Item transitionTitleItem: null
    property Item transitionRightBarItem: null
    property real transitionTranslucency: 0
    property bool transitionBackButtonVisible: false
    property bool transitionNavigationBarHidden: false
    property real transitionFactor: 0
    property real translucency: 0

    property color backgroundColor: Theme.navigationBar.backgroundColor
    property url backgroundImageSource: Theme.navigationBar.backgroundImageSource
    property int backgroundImageFillMode: Theme.navigationBar.backgroundImageFillMode
    property color dividerColor: Theme.navigationBar.dividerColor
    property color itemColor: Theme.navigationBar.itemColor
    property color titleColor: Theme.navigationBar.titleColor
    property string titleTextFont: Theme.navigationBar.titleTextFont
    property real titleTextSize: Theme.navigationBar.titleTextSize
    property bool titleTextBold: Theme.navigationBar.titleTextBold
    property bool titleAlignLeft: Theme.navigationBar.titleAlignLeft
    property bool titleAlignBottom: Theme.navigationBar.titleAlignBottom
    property real titleLeftMargin: Theme.navigationBar.titleLeftMargin
    property real titleBottomMargin: Theme.navigationBar.titleBottomMargin
    property real defaultBarItemPadding: Theme.navigationBar.defaultBarItemPadding
    property real shadowHeight: Theme.navigationBar.shadowHeight

    property bool backButtonVisible: false
    property Component backButtonItem: Icon {
        readonly property bool __android: Theme.isAndroid
        icon: __android ? "arrow_back" : IconType.angleleft
        size: __android ? Theme.dp(Theme.navigationBar.androidIconSize) : Theme.dp(32)
        textItem.font.family: __android ? Theme.androidIconFont.name : Theme.iconFont.name
        color: navBar.backButtonItemPressed ? Qt.darker(navBar.itemColor, 1.2) : navBar.itemColor
    }
    readonly property bool backButtonItemPressed: mainContent.backButton.pressed

    property real topSpacing: __absoluteY === 0 || (Theme.isDesktop && !Theme.isOSX && Theme._nativeUtilsAvailable)
                              ? Math.max(Theme.safeAreaTop, Theme.statusBarHeight) : 0
    readonly property real contentHeight: Theme.dp(Theme.navigationBar.height)
    readonly property alias content: mainContent

    height: topSpacing + contentHeight

    function calculateAlpha(translucency, translucency2, factor) {
        return 1 - (translucency * (1 - factor) + translucency2 * factor)
    }

    function calculateBackground(color, t1, t2, factor) {
        return Qt.rgba(color.r, color.g, color.b, calculateAlpha(t1, t2, factor))
    }

    readonly property real __absoluteY: {
        var sum = 0
        for (var item = navBar; item; item = item.parent)
            sum += item.y
        return sum
    }
    readonly property real __backgroundAlpha: calculateAlpha(translucency, transitionTranslucency,
                                                             Math.abs(transitionFactor))
    readonly property bool __splitViewActive: !!navigationStack && navigationStack.splitViewActive

    function __inset(edge) {
        return Theme._nativeUtilsAvailable ? nativeUtils.safeAreaInsets[edge] : 0
    }

    function __popStack() {
        if (!navigationStack)
            return
        if (isLeftColBar)
            navigationStack.pop(navigationStack.getPage(navigationStack.leftColumnIndex - 1))
        else
            navigationStack.pop()
    }

    function __styleTitle() {
        var items = [titleItem, transitionTitleItem]
        for (var i = 0; i < items.length; i++) {
            var item = items[i]
            if (!item || item.__isDefaultTitleItem !== true)
                continue
            item.color = titleColor
            item.font.family = titleTextFont
            item.font.bold = titleTextBold
            item.font.pixelSize = Theme.dp(titleTextSize)
        }
    }

    function __colorItems() {
        var items = [leftBarItem, rightBarItem, transitionLeftBarItem, transitionRightBarItem]
        for (var i = 0; i < items.length; i++) {
            var item = items[i]
            if (!__isBarItem(item))
                continue
            item.itemColor = itemColor
            if (item.__isNavigationBarRow === true) {
                var inner = item.items || []
                for (var j = 0; j < inner.length; j++)
                    if (__isBarItem(inner[j]))
                        inner[j].itemColor = itemColor
            }
        }
    }

    function __isBarItem(item) {
        // A row is a bar item too.
        return !!item && item.__isNavigationBarItem === true
    }

    onTitleColorChanged: __styleTitle()
    onTitleTextFontChanged: __styleTitle()
    onTitleTextBoldChanged: __styleTitle()
    onTitleTextSizeChanged: __styleTitle()
    onTitleItemChanged: __styleTitle()
    onTransitionTitleItemChanged: __styleTitle()
    onItemColorChanged: __colorItems()
    onLeftBarItemChanged: __colorItems()
    onRightBarItemChanged: __colorItems()
    onTransitionLeftBarItemChanged: __colorItems()
    onTransitionRightBarItemChanged: __colorItems()
    Component.onCompleted: {
        __styleTitle()
        __colorItems()
    }

    Rectangle {
        id: background
        anchors.fill: parent
        color: navBar.backgroundColor
        opacity: navBar.__backgroundAlpha
    }

    Image {
        anchors.fill: parent
        source: navBar.backgroundImageSource
        fillMode: navBar.backgroundImageFillMode
        opacity: navBar.__backgroundAlpha
        visible: source != ""
    }

    Item {
        id: contentArea
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: navBar.__splitViewActive && !navBar.isLeftColBar ? 0 : navBar.__inset("left")
        anchors.rightMargin: navBar.__splitViewActive && navBar.isLeftColBar ? 0 : navBar.__inset("right")
        height: navBar.contentHeight

        NavigationBarContent {
            id: mainContent
            anchors.fill: parent
            bar: navBar
            leftBarItem: navBar.leftBarItem
            titleItem: navBar.titleItem
            rightBarItem: navBar.rightBarItem
            backButtonVisible: navBar.backButtonVisible
            opacity: 1 - Math.abs(navBar.transitionFactor)
            titleShift: Theme.isIos ? navBar.width * navBar.transitionFactor : 0
        }

        NavigationBarContent {
            id: transitionContent
            anchors.fill: parent
            bar: navBar
            visible: Theme.isIos && !navBar.transitionNavigationBarHidden
            enabled: false
            leftBarItem: Theme.isIos ? navBar.transitionLeftBarItem : null
            titleItem: Theme.isIos ? navBar.transitionTitleItem : null
            rightBarItem: Theme.isIos ? navBar.transitionRightBarItem : null
            backButtonVisible: navBar.transitionBackButtonVisible
            opacity: Math.abs(navBar.transitionFactor)
            titleShift: navBar.width * (Math.abs(navBar.transitionFactor) - 1) * (navBar.transitionFactor < 0 ? -1 : 1)
        }
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: navBar.dividerColor
        opacity: navBar.__backgroundAlpha
        visible: !Theme.isAndroid && !Theme.isWinPhone
    }
}
