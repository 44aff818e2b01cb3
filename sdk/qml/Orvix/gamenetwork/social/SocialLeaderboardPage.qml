import QtQuick 2.12
import OrvixApps 1.0
import "socialusers.js" as Users

// The scores of one leaderboard and time frame: the friends' list first (with the button that
// connects the social network for the friend list), then all users. Each list shows the local
// user's own row below its page when his position is not on it, and "Show more..." while the
// service has more. A tap on a row opens that user's profile.
SocialPage {
    id: leaderboardPage

    property string currentActiveLeaderboardName: gameNetworkItem ? gameNetworkItem.defaultLeaderboardName : ""
    // Hours: 0 is all time, 168 a week, 24 a day.
    property int timeFrame: 0
    property bool handleScoreSelected: socialViewItem ? socialViewItem.leaderboardProfileEnabled : true
    property bool showFriends: socialViewItem ? socialViewItem.leaderboardShowFriends : true

    readonly property var friendsData: __friendsData
    readonly property var allUsersData: __allUsersData
    readonly property alias friendsList: friendsColumn
    readonly property alias allUsersList: allColumn

    property var __friendsData: null
    property var __allUsersData: null
    // The last scores request of each list, for "Show more...".
    property var __lastRequests: ({})
    property bool __shownOnce: false

    signal scoreSelected(var user, var scoreData)

    title: qsTr("Highscores")

    Flickable {
        id: flickable
        anchors.fill: parent
        contentHeight: content.height
        clip: true

        Column {
            id: content
            width: flickable.width

            Column {
                id: friendsColumn
                objectName: "friendsList"
                width: parent.width
                visible: leaderboardPage.showFriends
                readonly property var rows: leaderboardPage.__rows(leaderboardPage.__friendsData)

                SimpleSection {
                    title: qsTr("Friends")
                }

                Repeater {
                    model: friendsColumn.rows
                    delegate: leaderboardPage.socialViewItem ? leaderboardPage.socialViewItem.leaderboardUserDelegate : null
                }

                Column {
                    id: socialNetworkBox
                    width: parent.width
                    visible: leaderboardPage.__socialNetworkButtonShown
                    spacing: Theme.dp(4)
                    AppText {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: qsTr("See who of your friends is also playing:")
                        wrapMode: Text.Wrap
                    }
                    SocialViewButton {
                        socialViewItem: leaderboardPage.socialViewItem
                        text: leaderboardPage.gameNetworkItem
                              && leaderboardPage.gameNetworkItem.facebookConnectionSuccessful
                              ? qsTr("Allow Facebook Friendlist") : qsTr("Connect with Facebook")
                        onClicked: leaderboardPage.__connectSocialNetwork()
                    }
                }

                AppButton {
                    objectName: "friendsShowMore"
                    anchors.horizontalCenter: parent.horizontalCenter
                    flat: true
                    visible: leaderboardPage.__moreAvailable(true)
                    text: qsTr("Show more...")
                    onClicked: leaderboardPage.loadMore(true)
                }
            }

            Column {
                id: allColumn
                objectName: "allUsersList"
                width: parent.width
                readonly property var rows: leaderboardPage.__rows(leaderboardPage.__allUsersData)

                SimpleSection {
                    title: qsTr("All Users")
                    visible: leaderboardPage.showFriends
                }

                Repeater {
                    model: allColumn.rows
                    delegate: leaderboardPage.socialViewItem ? leaderboardPage.socialViewItem.leaderboardUserDelegate : null
                }

                AppButton {
                    objectName: "allUsersShowMore"
                    anchors.horizontalCenter: parent.horizontalCenter
                    flat: true
                    visible: leaderboardPage.__moreAvailable(false)
                    text: qsTr("Show more...")
                    onClicked: leaderboardPage.loadMore(false)
                }
            }
        }
    }

    readonly property bool __socialNetworkButtonShown: !!gameNetworkItem && !!gameNetworkItem.facebookItem
                                                        && !gameNetworkItem.grantedFacebookReadPermissions

    Connections {
        target: leaderboardPage.gameNetworkItem
        ignoreUnknownSignals: true
        function onUpdateLeaderboardData(leaderboardData, request) {
            leaderboardPage.__scoresArrived(leaderboardData, request)
        }
    }

    on__StackShownChanged: {
        if (__stackShown)
            reload()
    }

    onCurrentActiveLeaderboardNameChanged: if (__shownOnce) __showCacheAndReload()
    onTimeFrameChanged: if (__shownOnce) __showCacheAndReload()

    Component.onCompleted: {
        __shownOnce = true
        __showCache()
    }

    function __showCacheAndReload() {
        __showCache()
        reload()
    }

    function __cacheKey(friendsOnly) {
        return socialViewItem ? socialViewItem.getLeaderboardCacheKey(currentActiveLeaderboardName,
                                                                      timeFrame, friendsOnly) : ""
    }

    function __showCache() {
        __friendsData = socialViewItem ? socialViewItem.readCacheProperty(__cacheKey(true), "data") || null : null
        __allUsersData = socialViewItem ? socialViewItem.readCacheProperty(__cacheKey(false), "data") || null : null
    }

    // Loads both lists again.
    function reload() {
        if (!gameNetworkItem)
            return
        if (showFriends)
            gameNetworkItem.getLeaderboardScores(currentActiveLeaderboardName, timeFrame, true)
        gameNetworkItem.getLeaderboardScores(currentActiveLeaderboardName, timeFrame, false)
    }

    function loadMore(friendsOnly) {
        var request = __lastRequests[friendsOnly ? "friends" : "all"]
        if (gameNetworkItem && request)
            gameNetworkItem.loadMore(request)
    }

    function __scoresArrived(data, request) {
        if (!request || request.key !== currentActiveLeaderboardName
                || Number(request.time_limit || 0) !== timeFrame)
            return
        var friendsOnly = request.friends_only === true
        var requests = __lastRequests
        requests[friendsOnly ? "friends" : "all"] = request
        __lastRequests = requests
        if (socialViewItem)
            socialViewItem.storeCacheProperty(__cacheKey(friendsOnly), "data", data)
        if (friendsOnly)
            __friendsData = data
        else
            __allUsersData = data
    }

    function __pageInfo(friendsOnly) {
        var info = gameNetworkItem ? gameNetworkItem.pageForRequestMetaData : null
        var byKey = info && info.get_scores ? info.get_scores[currentActiveLeaderboardName] : null
        var byFlag = byKey ? byKey[friendsOnly ? "true" : "false"] : null
        var leaf = byFlag ? byFlag[String(timeFrame)] : null
        return leaf ? leaf : {}
    }

    function __moreAvailable(friendsOnly) {
        // Read the data so that the binding follows each answer.
        var data = friendsOnly ? __friendsData : __allUsersData
        return !!data && __pageInfo(friendsOnly).showLoadMoreButton === true
    }

    // The rows of one list: the scores, and the local user's own row below them when his
    // position is beyond the page.
    function __rows(data) {
        var scores = data && Array.isArray(data.scores) ? data.scores : (Array.isArray(data) ? data : [])
        var rows = scores.slice()
        var info = data ? __pageInfo(data === __friendsData) : {}
        var perPage = info.perPage !== undefined ? info.perPage
                    : (data && data.per_page !== undefined ? data.per_page : scores.length)
        var ownPos = data && data.pos !== undefined && data.pos !== null ? Number(data.pos)
                   : (info.pos !== undefined ? Number(info.pos) : -1)
        var ownValue = data && data.value !== undefined ? data.value : info.value
        var me = __localUserId()
        var listed = rows.some(function (row) { return Users.idOf(row) === me })
        if (me && !listed && ownPos >= 0 && ownPos >= perPage) {
            var local = gameNetworkItem.user
            rows.push({pos: ownPos, value: ownValue, own: true,
                user: {id: me, screen_name: local.nickName, profile_picture: local.profileImageUrl,
                    locale: local.locale}})
        }
        return rows
    }

    function initializeSocialUserDelegate(socialUser, data) {
        Users.fill(socialUser, data)
    }

    function __decorateSocialUserDelegate(delegate, data) {
        var pos = data.pos !== undefined ? Number(data.pos) : delegate.rowIndex
        var me = Users.idOf(data) === __localUserId() && __localUserId() !== 0
        var friend = data.is_friend === true || Users.recordOf(data).is_friend === true
        var inAllUsers = delegate.parent === allColumn
        var name = delegate.socialUser.name
        delegate.leftText = String(pos + 1)
        delegate.text = me ? qsTr("Me") + " (" + name + ")" : name
        delegate.rightText = String(Math.round(Number(data.value) || 0))
        delegate.highlighted = me || (inAllUsers && friend && !!socialViewItem
                                      && socialViewItem.higlightFriendPlayersWithColorEnabled)
        if (socialViewItem)
            delegate.highlightColor = me ? socialViewItem.tintLightColor : socialViewItem.tintUltraLightColor
    }

    function __socialUserDelegateSelected(socialUser, data) {
        scoreSelected(socialUser, data)
        if (handleScoreSelected && socialViewItem)
            socialViewItem.pushProfilePage(Users.recordOf(data), navigationStack,
                                           {friendStatus: __statusOf(data)})
    }

    function __statusOf(data) {
        var status = Users.recordOf(data).status
        if (!status && (data.is_friend === true))
            status = "confirmed"
        return status ? String(status) : ""
    }

    function __connectSocialNetwork() {
        var item = gameNetworkItem ? gameNetworkItem.facebookItem : null
        if (!item)
            return
        var permissions = item.readPermissions ? item.readPermissions.slice() : []
        if (permissions.indexOf("user_friends") === -1) {
            permissions.push("user_friends")
            item.readPermissions = permissions
        }
        gameNetworkItem.connectFacebookUser()
    }
}
