import QtQuick 2.12
import "GameNetworkViewLogic.js" as Logic

// The leaderboard screen: six lists (friends and all users, for all time, the week and the
// day); the current time frame's pair shows, friends first, with a button to connect the
// social network between them while the friend list is not allowed.
Item {
    id: leaderboardView

    property var gameNetworkItem: typeof gameNetwork !== "undefined" ? gameNetwork : null
    property QtObject style: ViewStyle {}
    property string timeFrame: "alltime"
    readonly property string timeFrameString: timeFrame === "day" ? qsTr("Today")
                                            : timeFrame === "week" ? qsTr("This Week")
                                            : qsTr("All Time")
    property string currentActiveLeaderboardName: gameNetworkItem && gameNetworkItem.currentActiveLeaderboard
                                                  ? gameNetworkItem.currentActiveLeaderboard : "defaultLeaderboard"
    property bool leaderboardTimeSwitcherDelegateEnabled: true
    property Component headerDelegate: null
    property Component itemDelegate: null
    property Component loadMoreDelegate: null
    // The six lists: all time, week and day, friends first.
    function lists() {
        var result = []
        for (var i = 0; i < listRepeater.count; ++i) {
            var holder = listRepeater.itemAt(i)
            if (holder)
                result.push(holder.list)
        }
        return result
    }
    readonly property bool socialButtonVisible: !!gameNetworkItem && !!gameNetworkItem.facebookItem
                                                && !gameNetworkItem.grantedFacebookReadPermissions

    signal scoreSelected(var scoreData)

    // Called by the game network for every scores answer: fills the list the request was for.
    function updateLeaderboardData(data, request) {
        if (request && request.key !== undefined && String(request.key) !== currentActiveLeaderboardName)
            return
        var name = Logic.listNameForRequest(request)
        var all = lists()
        for (var i = 0; i < all.length; ++i) {
            if (all[i].listName === name) {
                all[i].setScores(data, request)
                return
            }
        }
    }

    function clearAllLeaderboards() {
        var all = lists()
        for (var i = 0; i < all.length; ++i)
            all[i].clear()
    }

    Column {
        id: switcher
        visible: leaderboardView.leaderboardTimeSwitcherDelegateEnabled
        width: parent.width
        height: visible ? implicitHeight : 0
        Row {
            width: parent.width
            Repeater {
                model: [{frame: "day", label: qsTr("Today")}, {frame: "week", label: qsTr("This Week")},
                        {frame: "alltime", label: qsTr("All Time")}]
                delegate: ViewButton {
                    objectName: "timeSwitcher_" + modelData.frame
                    width: switcher.width / 3
                    radius: 0
                    text: modelData.label
                    baseColor: leaderboardView.timeFrame === modelData.frame
                               ? leaderboardView.style.tintColor : leaderboardView.style.bodyLightColor
                    onClicked: leaderboardView.timeFrame = modelData.frame
                }
            }
        }
    }

    Flickable {
        id: flickable
        objectName: "leaderboardFlickable"
        anchors { left: parent.left; right: parent.right; top: switcher.bottom; bottom: parent.bottom }
        contentWidth: width
        contentHeight: listsColumn.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: listsColumn
            width: flickable.width

            Repeater {
                id: listRepeater
                model: [{frame: "alltime", friendsOnly: true}, {frame: "alltime", friendsOnly: false},
                        {frame: "week", friendsOnly: true}, {frame: "week", friendsOnly: false},
                        {frame: "day", friendsOnly: true}, {frame: "day", friendsOnly: false}]
                delegate: Column {
                    readonly property alias list: scoreList
                    width: listsColumn.width
                    visible: leaderboardView.timeFrame === modelData.frame

                    Leaderboard {
                        id: scoreList
                        readonly property string frame: modelData.frame
                        readonly property string listName: Logic.listName(frame, friendsOnly)
                        objectName: listName
                        width: parent.width
                        friendsOnly: modelData.friendsOnly
                        timeFrame: Logic.timeLimitForTimeFrame(frame)
                        leaderboardName: leaderboardView.currentActiveLeaderboardName
                        gameNetworkItem: leaderboardView.gameNetworkItem
                        style: leaderboardView.style
                        headerDelegate: leaderboardView.headerDelegate
                        itemDelegate: leaderboardView.itemDelegate
                        loadMoreDelegate: leaderboardView.loadMoreDelegate
                        onScoreSelected: leaderboardView.scoreSelected(scoreData)
                    }

                    // Between the friends and the all-users list.
                    Column {
                        visible: modelData.friendsOnly && leaderboardView.socialButtonVisible
                        width: parent.width
                        padding: 8
                        spacing: 6
                        Text {
                            width: parent.width - 16
                            text: qsTr("See who of your friends is also playing:")
                            textFormat: Text.PlainText
                            wrapMode: Text.WordWrap
                            color: leaderboardView.style.bodyColor
                            font.family: leaderboardView.style.bodyFontName
                        }
                        ViewButton {
                            objectName: "socialButton"
                            width: parent.width - 16
                            baseColor: "#3b5998"
                            text: leaderboardView.gameNetworkItem
                                  && leaderboardView.gameNetworkItem.facebookConnectionState === "facebookNoReadPermissions"
                                  ? qsTr("Allow Facebook Friendlist") : qsTr("Connect with Facebook")
                            onClicked: Logic.connectWithFriendList(leaderboardView.gameNetworkItem)
                        }
                    }
                }
            }
        }
    }
}
