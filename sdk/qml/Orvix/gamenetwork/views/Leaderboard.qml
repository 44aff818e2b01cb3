import QtQuick 2.12
import "GameNetworkViewLogic.js" as Logic

// One list of a leaderboard: the scores of friends or of all users for one time limit
// (hours; 0 is all time). It loads its scores when it becomes visible (once logged in) and
// after every login while visible, shows one row per score, the local player's own row below the page when his
// position is not on it, and "Show more..." while the service has more.
Column {
    id: leaderboard

    property var gameNetworkItem: typeof gameNetwork !== "undefined" ? gameNetwork : null
    property QtObject style: ViewStyle {}
    property string leaderboardName: gameNetworkItem && gameNetworkItem.currentActiveLeaderboard
                                     ? gameNetworkItem.currentActiveLeaderboard : "defaultLeaderboard"
    property int timeFrame: 0
    property bool friendsOnly: true
    property bool autoLoadWhenVisible: true
    property var scoreArray: []
    property var pageMetaData: null
    // The request of the last answer, for "Show more...".
    property var lastRequest: null
    readonly property int localUserId: gameNetworkItem && gameNetworkItem.user ? gameNetworkItem.user.userId : 0
    readonly property var ownRow: Logic.ownRow(pageMetaData, scoreArray, localUserId)

    property Component headerDelegate: defaultHeader
    property Component itemDelegate: defaultItem
    property Component loadMoreDelegate: defaultLoadMore

    signal scoreSelected(var scoreData)

    function getLeaderboardScores() {
        if (gameNetworkItem)
            gameNetworkItem.getLeaderboardScores(leaderboardName, timeFrame, friendsOnly)
    }

    // Rows and page information from a scores answer meant for this list.
    function setScores(data, request) {
        scoreArray = Logic.scoreRows(data)
        lastRequest = request
        pageMetaData = Logic.pageInfo(gameNetworkItem ? gameNetworkItem.pageForRequestMetaData : null,
                                      leaderboardName, friendsOnly, timeFrame)
    }

    function clear() {
        scoreArray = []
        pageMetaData = null
        lastRequest = null
    }

    // Without a session the list waits for the login, after which it loads.
    function __loadIfVisible() {
        if (visible && autoLoadWhenVisible && gameNetworkItem && gameNetworkItem.authenticated)
            getLeaderboardScores()
    }

    onVisibleChanged: __loadIfVisible()
    onLeaderboardNameChanged: {
        clear()
        __loadIfVisible()
    }

    Connections {
        target: leaderboard.gameNetworkItem
        ignoreUnknownSignals: true
        function onUserAuthenticated() { leaderboard.__loadIfVisible() }
    }

    Loader {
        width: leaderboard.width
        sourceComponent: leaderboard.headerDelegate ? leaderboard.headerDelegate : defaultHeader
        property bool friendsOnly: leaderboard.friendsOnly
    }

    EmptyListText {
        width: leaderboard.width
        gameNetworkItem: leaderboard.gameNetworkItem
        style: leaderboard.style
        empty: leaderboard.scoreArray.length === 0 && !leaderboard.ownRow
        emptyMessage: leaderboard.friendsOnly ? qsTr("None of your friends has a score yet.")
                                              : qsTr("No scores yet.")
    }

    Repeater {
        model: leaderboard.scoreArray
        delegate: Loader {
            width: leaderboard.width
            sourceComponent: leaderboard.itemDelegate ? leaderboard.itemDelegate : defaultItem
            property var scoreData: modelData
            property int index: model.index
            property bool ownRow: false
        }
    }

    Loader {
        active: !!leaderboard.ownRow
        visible: active
        width: leaderboard.width
        sourceComponent: leaderboard.itemDelegate ? leaderboard.itemDelegate : defaultItem
        property var scoreData: leaderboard.ownRow
            ? {pos: leaderboard.ownRow.pos, value: leaderboard.ownRow.value,
               user: {id: leaderboard.localUserId,
                      screen_name: leaderboard.gameNetworkItem ? leaderboard.gameNetworkItem.user.nickName : "",
                      profile_picture: leaderboard.gameNetworkItem ? leaderboard.gameNetworkItem.user.profileImageUrl : "",
                      locale: leaderboard.gameNetworkItem ? leaderboard.gameNetworkItem.user.locale : ""}}
            : null
        property int index: -1
        property bool ownRow: true
    }

    Loader {
        active: Logic.showLoadMore(leaderboard.pageMetaData)
        visible: active
        width: leaderboard.width
        sourceComponent: leaderboard.loadMoreDelegate ? leaderboard.loadMoreDelegate : defaultLoadMore
    }

    Component {
        id: defaultHeader
        Rectangle {
            height: 32
            color: leaderboard.style.separatorColor
            Text {
                anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
                text: friendsOnly ? qsTr("Friends") : qsTr("All Users")
                textFormat: Text.PlainText
                color: leaderboard.style.bodyLightColor
                font.family: leaderboard.style.headerFontName
                font.pixelSize: 14
            }
        }
    }

    Component {
        id: defaultItem
        Rectangle {
            id: row
            objectName: "leaderboardRow"
            readonly property var user: Logic.rowUser(scoreData)
            readonly property bool isLocalUser: leaderboard.localUserId !== 0 && user.id === leaderboard.localUserId
            readonly property string displayName: leaderboard.gameNetworkItem
                ? leaderboard.gameNetworkItem.getDisplayNameFromUserName(Logic.rowUserName(user), user)
                : Logic.rowUserName(user)
            readonly property string positionText: scoreData ? String(Number(scoreData.pos) + 1) : ""
            readonly property string scoreText: scoreData ? String(Logic.roundedScore(scoreData.value)) : ""
            height: 56
            color: isLocalUser ? leaderboard.style.tintLightColor
                 : (!leaderboard.friendsOnly && leaderboard.style.higlightFriendPlayersWithColorEnabled
                    && Logic.isFriendRow(scoreData)) ? leaderboard.style.tintFriendPlayerHighlightColor
                 : "white"

            Text {
                id: position
                objectName: "position"
                anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                width: 44
                horizontalAlignment: Text.AlignHCenter
                text: row.positionText
                textFormat: Text.PlainText
                color: leaderboard.style.bodyColor
                font.family: leaderboard.style.bodyFontName
                font.pixelSize: 15
            }
            UserImage {
                id: image
                anchors { left: position.right; verticalCenter: parent.verticalCenter }
                width: 40
                height: 40
                gameNetworkItem: leaderboard.gameNetworkItem
                source: row.user.profile_picture ? String(row.user.profile_picture) : ""
                iconFontName: leaderboard.style.iconFontName
                flagImage.visible: false
            }
            Text {
                objectName: "name"
                anchors { left: image.right; leftMargin: 10; right: flag.left; rightMargin: 6
                          verticalCenter: parent.verticalCenter }
                text: row.displayName
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: leaderboard.style.bodyColor
                font.family: leaderboard.style.bodyFontName
                font.pixelSize: 15
            }
            FlagImage {
                id: flag
                anchors { right: score.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
                width: leaderboard.style.countryCodeEnabled ? 24 : 0
                height: 18
                gameNetworkItem: leaderboard.gameNetworkItem
                locale: leaderboard.style.countryCodeEnabled && row.user.locale ? String(row.user.locale) : ""
            }
            Text {
                id: score
                objectName: "score"
                anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                text: row.scoreText
                textFormat: Text.PlainText
                color: leaderboard.style.tintColor
                font.family: leaderboard.style.headerFontName
                font.pixelSize: 17
            }
            Rectangle {
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                height: 1
                color: leaderboard.style.separatorColor
            }
            MouseArea {
                anchors.fill: parent
                onClicked: leaderboard.scoreSelected(scoreData)
            }
        }
    }

    Component {
        id: defaultLoadMore
        ViewButton {
            objectName: "showMore"
            text: qsTr("Show more...")
            baseColor: "white"
            textColor: leaderboard.style.tintColor
            onClicked: {
                if (leaderboard.gameNetworkItem && leaderboard.lastRequest)
                    leaderboard.gameNetworkItem.loadMore(leaderboard.lastRequest)
            }
        }
    }
}
