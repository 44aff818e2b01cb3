import QtQuick 2.12
import OrvixApps 1.0

// The base of the social pages: the view it belongs to and the game network and multiplayer
// items it talks to.
Page {
    id: socialPage

    // The view that pushed the page; by default the social view whose stack holds it.
    property var socialViewItem: navigationStack && navigationStack.viewDataCache !== undefined
                                 ? navigationStack : null
    property var gameNetworkItem: socialViewItem ? socialViewItem.gameNetworkItem
                                                 : (typeof gameNetwork !== "undefined" ? gameNetwork : null)
    property var multiplayerItem: socialViewItem ? socialViewItem.multiplayerItem
                                                 : (gameNetworkItem ? gameNetworkItem.multiplayerItem : null)

    readonly property color __tintColor: socialViewItem ? socialViewItem.tintColor : Theme.tintColor
    readonly property color __bodyColor: socialViewItem ? socialViewItem.bodyColor : "#484848"
    readonly property color __bodyLightColor: socialViewItem ? socialViewItem.bodyLightColor : "#9a9a9a"
    readonly property color __separatorColor: socialViewItem ? socialViewItem.separatorColor : "#f4f4f4"
    readonly property string __bodyFontName: socialViewItem ? socialViewItem.bodyFontName
                                                            : Theme.normalFont.name
    // The page's stack is shown: the page is on top of a visible stack.
    readonly property bool __stackShown: !!navigationStack && navigationStack.visible
                                         && isCurrentStackPage

    backgroundColor: "white"

    // The page's own title, as the bar styles it, but a title taken from another player (the
    // chat's) is plain text.
    titleItem: AppText {
        readonly property bool __isDefaultTitleItem: true
        objectName: "_DefaultTitleItem"
        text: socialPage.title
        textFormat: Text.PlainText
        wrapMode: Text.NoWrap
        elide: Text.ElideRight
        maximumLineCount: 1
        color: Theme.navigationBar.titleColor
        font.family: Theme.navigationBar.titleTextFont
        font.bold: Theme.navigationBar.titleTextBold
        font.pixelSize: Theme.dp(Theme.navigationBar.titleTextSize)
    }

    function __localUserId() {
        return gameNetworkItem && gameNetworkItem.user ? gameNetworkItem.user.userId : 0
    }
}
