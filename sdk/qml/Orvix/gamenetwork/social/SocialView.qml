import QtQuick 2.12
import OrvixApps 1.0
import "socialdates.js" as Dates

// The page-based user interface of the game network: a navigation stack of social pages (user
// profile, leaderboards, inbox, user search, chat). Projects push its pages into their own
// navigation stacks and replace its user delegates and page components.
NavigationStack {
    id: socialView

    property var gameNetworkItem: typeof gameNetwork !== "undefined" ? gameNetwork : null
    property var multiplayerItem: gameNetworkItem ? gameNetworkItem.multiplayerItem : null
    readonly property bool isLoading: __requestCounter > 0

    property color tintColor: Theme.tintColor
    property color tintLightColor: Theme.tintLightColor
    property color tintUltraLightColor: Qt.lighter(tintLightColor, 1.2)
    property color bodyColor: "#484848"
    property color bodyLightColor: "#9a9a9a"
    property color separatorColor: "#f4f4f4"

    property bool higlightFriendPlayersWithColorEnabled: true
    property bool countryCodeEnabled: true
    property bool leaderboardProfileEnabled: true
    property bool leaderboardShowFriends: true
    property bool deleteAccountEnabled: true

    // Fonts of the texts, those of the game network views; empty sources keep the theme's.
    property url headerFontSource: Qt.resolvedUrl("../views/fonts/Dosis-Regular.woff")
    property url bodyFontSource: Qt.resolvedUrl("../views/fonts/Lato-Light.ttf")
    property url iconFontSource: Theme.iconFont.source
    readonly property string headerFontName: headerFont.status === FontLoader.Ready
                                             ? headerFont.name : Theme.normalFont.name
    readonly property string bodyFontName: bodyFont.status === FontLoader.Ready
                                           ? bodyFont.name : Theme.normalFont.name
    readonly property string iconFontName: Theme.iconFont.name

    property Component profileUserDelegate: null
    // Rows of users: the page that shows them fills each row's user object, and the texts of
    // these default rows.
    property Component leaderboardUserDelegate: Component { SocialUserDelegate { textsFromPage: true } }
    property Component inboxUserDelegate: Component { SocialUserDelegate { textsFromPage: true } }
    property Component newMessageUserDelegate: Component { SocialUserDelegate { textsFromPage: true } }

    property Component leaderboardPage: Component { SocialLeaderboardPage {} }
    property Component profilePage: Component { SocialProfilePage {} }
    property Component inboxPage: Component { SocialInboxPage {} }
    property Component newMessagePage: Component { SocialUserSearchPage { title: qsTr("New Message") } }
    property Component chatPage: Component { SocialChatPage {} }

    // The view's data for its lifetime: key -> {name: value}.
    property var viewDataCache: ({})

    property int __requestCounter: 0
    // The chat page that is visible and takes push notifications, if any.
    property var __pushChatPage: null
    // The inbox page that is visible, if any.
    property var __visibleInboxPage: null

    initialPage: profilePage

    FontLoader {
        id: headerFont
        source: socialView.headerFontSource
    }

    FontLoader {
        id: bodyFont
        source: socialView.bodyFontSource
    }

    Connections {
        target: socialView.gameNetworkItem ? socialView.gameNetworkItem.api : null
        ignoreUnknownSignals: true
        function onRequestStarted() { socialView.__requestCounter += 1 }
        function onResponseFinished(request, response) { socialView.__requestDone() }
        function onError(errorData) { socialView.__requestDone() }
        // Requests dropped without an answer leave the counter when the queue runs dry.
        function onWaitingForResponseChanged() {
            if (!socialView.gameNetworkItem.api.waitingForResponse)
                socialView.__requestCounter = 0
        }
    }

    // Push notifications of the multiplayer item reload the visible chat with their sender and
    // the visible inbox; showing them in the notification bar is the multiplayer item's, which
    // asks canHandlePush() first.
    Connections {
        target: socialView.multiplayerItem
        ignoreUnknownSignals: true
        function onNotificationReceived(message, additionalData, isActive) {
            socialView.canHandlePush(additionalData)
        }
    }

    function __requestDone() {
        __requestCounter = Math.max(0, __requestCounter - 1)
    }

    function __stack(navigationStack) {
        return navigationStack ? navigationStack : socialView
    }

    function __with(properties, extra) {
        var all = {}
        for (var key in extra)
            all[key] = extra[key]
        for (key in properties)
            all[key] = properties[key]
        return all
    }

    function pushProfilePage(user, navigationStack, properties) {
        var extra = {socialViewItem: socialView}
        if (user !== undefined && user !== null)
            extra.gameNetworkUser = user
        return __stack(navigationStack).push(profilePage, __with(properties, extra))
    }

    function pushLeaderboardPage(leaderboardName, timeFrame, navigationStack, properties) {
        var name = leaderboardName ? leaderboardName
                                   : (gameNetworkItem ? gameNetworkItem.defaultLeaderboardName : "")
        return __stack(navigationStack).push(leaderboardPage, __with(properties, {
            socialViewItem: socialView, currentActiveLeaderboardName: name,
            timeFrame: timeFrame ? timeFrame : 0}))
    }

    function pushInboxPage(navigationStack, properties) {
        return __stack(navigationStack).push(inboxPage,
                                             __with(properties, {socialViewItem: socialView}))
    }

    function pushNewMessagePage(navigationStack, properties) {
        return __stack(navigationStack).push(newMessagePage,
                                             __with(properties, {socialViewItem: socialView}))
    }

    function pushChatPage(user, navigationStack, properties) {
        if (user === undefined || user === null) {
            console.warn("SocialView: pushChatPage() needs a user; no chat is opened")
            return null
        }
        return __stack(navigationStack).push(chatPage, __with(properties, {
            socialViewItem: socialView, gameNetworkUser: user}))
    }

    // Cache

    function getLeaderboardCacheKey(name, timeFrame, friendsOnly) {
        return "leaderboard;" + name + ";" + timeFrame + ";" + !!friendsOnly
    }

    function getChatCacheKey(userId) {
        return "chat;" + userId
    }

    function storeCacheProperty(key, name, value) {
        var entry = viewDataCache[key]
        if (!entry) {
            entry = {}
            viewDataCache[key] = entry
        }
        entry[name] = value
    }

    function readCacheProperty(key, name) {
        var entry = viewDataCache[key]
        return entry ? entry[name] : undefined
    }

    // {time, date} of a UTC text: "HH:MM" in local time and "Today", "Yesterday", a weekday of
    // the last six days, or month and ordinal day (with the year when not this year).
    function getPrettyDateAndTimeFromUtc(utcText) {
        return Dates.prettyDateAndTime(utcText)
    }

    // A push notification {sender, ...}: reloads the visible chat with its sender and the
    // visible inbox. True when the visible chat page took it, so that no notification needs
    // to be shown (unless the multiplayer item shows them for the active chat too).
    function canHandlePush(data) {
        if (__visibleInboxPage)
            __visibleInboxPage.refreshInbox()
        var chat = __pushChatPage
        var sender = data && data.sender !== undefined ? String(data.sender) : ""
        if (!chat || !chat.canHandlePush || sender === "" || String(chat.userId) !== sender)
            return false
        chat.refreshMessages()
        return !(multiplayerItem && multiplayerItem.displayNotificationInActiveUser === true)
    }
}
