import QtQuick 2.12
import "GameNetworkViewLogic.js" as Logic

// The challenge screen: a menu, the open challenges of the player, the pending challenges of
// his friends, the history, and the friend list to challenge someone.
Item {
    id: challengeView

    property var gameNetworkItem: typeof gameNetwork !== "undefined" ? gameNetwork : null
    property QtObject style: ViewStyle {}
    property alias friendsView: friendsScreen
    property Component challengeDelegate: null
    property Component headerDelegate: null
    readonly property int localUserId: gameNetworkItem && gameNetworkItem.user ? gameNetworkItem.user.userId : 0
    readonly property var currentChallenges: !gameNetworkItem ? []
        : state === "openChallenges" ? (gameNetworkItem.openChallenges || [])
        : state === "pendingChallenges" ? (gameNetworkItem.pendingChallengesOfFriends || [])
        : state === "challengeHistory" ? (gameNetworkItem.challengeHistory || [])
        : []

    signal challengeClicked(var data)
    signal challengeAcceptedClicked(var data)

    state: "challengeOverview"

    // A challenge's player: "?name?" without a record.
    function playerName(user) {
        if (!user)
            return Logic.challengeUserName(user)
        return gameNetworkItem ? gameNetworkItem.getDisplayNameFromUserName(Logic.rowUserName(user), user)
                               : Logic.rowUserName(user)
    }

    function __open(newState, call) {
        state = newState
        if (gameNetworkItem)
            gameNetworkItem[call]()
    }

    Column {
        id: menu
        objectName: "challengeMenu"
        visible: challengeView.state === "challengeOverview"
        width: parent.width
        padding: 12
        spacing: 10
        Repeater {
            model: [{label: qsTr("New Challenge"), state: "friendList", call: "showFriendList"},
                    {label: qsTr("Open Challenges"), state: "openChallenges", call: "showOpenChallengesForLoggedInUser"},
                    {label: qsTr("Pending Challenges of friends"), state: "pendingChallenges", call: "showPendingChallengesOfFriends"},
                    {label: qsTr("History of Challenges"), state: "challengeHistory", call: "showChallengeHistory"}]
            delegate: ViewButton {
                objectName: "challengeMenu_" + modelData.state
                width: menu.width - 24
                text: modelData.label
                baseColor: challengeView.style.tintColor
                onClicked: challengeView.__open(modelData.state, modelData.call)
            }
        }
    }

    Rectangle {
        id: subHeader
        visible: challengeView.state !== "challengeOverview"
        width: parent.width
        height: visible ? 36 : 0
        color: challengeView.style.separatorColor
        Loader {
            anchors.fill: parent
            property string challengeState: challengeView.state
            sourceComponent: challengeView.headerDelegate ? challengeView.headerDelegate : defaultHeader
        }
    }

    ListView {
        id: challengeList
        objectName: "challengeList"
        visible: challengeView.state === "openChallenges" || challengeView.state === "pendingChallenges"
                 || challengeView.state === "challengeHistory"
        anchors { left: parent.left; right: parent.right; top: subHeader.bottom; bottom: parent.bottom }
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: challengeView.currentChallenges
        delegate: Loader {
            width: challengeList.width
            property var challengeData: modelData
            sourceComponent: challengeView.challengeDelegate ? challengeView.challengeDelegate : defaultDelegate
        }
    }

    EmptyListText {
        anchors { left: parent.left; right: parent.right; top: subHeader.bottom }
        gameNetworkItem: challengeView.gameNetworkItem
        style: challengeView.style
        empty: challengeList.visible && challengeList.count === 0
        emptyMessage: challengeView.state === "openChallenges" ? qsTr("You have no open challenges.")
                    : challengeView.state === "pendingChallenges" ? qsTr("None of your friends has a pending challenge.")
                    : qsTr("No challenge has been completed yet.")
    }

    FriendsView {
        id: friendsScreen
        objectName: "friendsView"
        anchors { left: parent.left; right: parent.right; top: subHeader.bottom; bottom: parent.bottom }
        gameNetworkItem: challengeView.gameNetworkItem
        style: challengeView.style
        onChallengeFriendClicked: {
            if (challengeView.gameNetworkItem && friendData)
                challengeView.gameNetworkItem.createChallenge(friendData.id)
            challengeView.state = "challengeOverview"
        }
    }

    // The friend list shows in its state only; the game network may also make it visible.
    onStateChanged: friendsScreen.visible = state === "friendList"
    Component.onCompleted: friendsScreen.visible = state === "friendList"

    Component {
        id: defaultHeader
        Item {
            Text {
                objectName: "challengeBack"
                anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
                text: "\u2039 " + qsTr("Challenges")
                textFormat: Text.PlainText
                color: challengeView.style.tintColor
                font.pixelSize: 15
                MouseArea {
                    anchors.fill: parent
                    anchors.margins: -8
                    onClicked: challengeView.state = "challengeOverview"
                }
            }
        }
    }

    Component {
        id: defaultDelegate
        Rectangle {
            objectName: "challengeRow"
            readonly property var challenger: challengeData ? challengeData.challenger : null
            readonly property string summary: qsTr("%1: %2 (%3) vs. %4 (%5)")
                .arg(challengeData && challengeData.state ? String(challengeData.state) : "")
                .arg(challengeView.playerName(challengeData ? challengeData.challenger : null))
                .arg(Logic.challengeScore(challengeData ? challengeData.challenger_score : null))
                .arg(challengeView.playerName(challengeData ? challengeData.challenged : null))
                .arg(Logic.challengeScore(challengeData ? challengeData.challenged_score : null))
            readonly property bool canAccept: challengeView.state === "openChallenges" && !!challenger
                                              && challenger.id !== challengeView.localUserId
            height: 56
            color: "white"
            MouseArea {
                anchors.fill: parent
                onClicked: challengeView.challengeClicked(challengeData)
            }
            Text {
                objectName: "challengeText"
                anchors { left: parent.left; leftMargin: 12; right: accept.left; rightMargin: 8
                          verticalCenter: parent.verticalCenter }
                text: parent.summary
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
                color: challengeView.style.bodyColor
                font.family: challengeView.style.bodyFontName
                font.pixelSize: 14
            }
            ViewButton {
                id: accept
                objectName: "acceptButton"
                visible: parent.canAccept
                width: visible ? implicitWidth : 0
                anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
                text: qsTr("Accept")
                baseColor: challengeView.style.tintColor
                onClicked: {
                    challengeView.challengeAcceptedClicked(challengeData)
                    if (challengeView.gameNetworkItem)
                        challengeView.gameNetworkItem.acceptChallenge(challengeData.id)
                    challengeView.state = "challengeOverview"
                }
            }
            Rectangle {
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                height: 1
                color: challengeView.style.separatorColor
            }
        }
    }
}
