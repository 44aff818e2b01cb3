import QtQuick 2.12
import "GameNetworkViewLogic.js" as Logic

// The player's friends of the game network, each with a "Challenge" button.
Item {
    id: friendsView

    property var gameNetworkItem: typeof gameNetwork !== "undefined" ? gameNetwork : null
    property QtObject style: ViewStyle {}
    property var friends: gameNetworkItem && gameNetworkItem.friends ? gameNetworkItem.friends : []
    property string title: qsTr("Select Friend for Challenge")
    property Component friendDelegate: null

    signal friendClicked(var friendData)
    signal challengeFriendClicked(var friendData)

    Rectangle {
        id: titleBar
        width: parent.width
        height: 36
        color: friendsView.style.separatorColor
        Text {
            anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
            text: friendsView.title
            textFormat: Text.PlainText
            color: friendsView.style.bodyLightColor
            font.family: friendsView.style.headerFontName
            font.pixelSize: 15
        }
    }

    ListView {
        id: list
        objectName: "friendsList"
        anchors { left: parent.left; right: parent.right; top: titleBar.bottom; bottom: parent.bottom }
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: friendsView.friends
        delegate: Loader {
            width: list.width
            property var friendData: modelData
            sourceComponent: friendsView.friendDelegate ? friendsView.friendDelegate : defaultDelegate
        }
    }

    EmptyListText {
        anchors { left: parent.left; right: parent.right; top: titleBar.bottom }
        gameNetworkItem: friendsView.gameNetworkItem
        style: friendsView.style
        empty: list.count === 0
        emptyMessage: qsTr("You have no friends in this game yet.")
    }

    Component {
        id: defaultDelegate
        Rectangle {
            objectName: "friendRow"
            readonly property string userName: friendsView.gameNetworkItem
                ? friendsView.gameNetworkItem.getDisplayNameFromUserName(Logic.rowUserName(friendData), friendData)
                : Logic.rowUserName(friendData)
            height: 52
            color: "white"
            MouseArea {
                anchors.fill: parent
                onClicked: friendsView.friendClicked(friendData)
            }
            Text {
                objectName: "friendName"
                anchors { left: parent.left; leftMargin: 12; right: challengeButton.left; rightMargin: 8
                          verticalCenter: parent.verticalCenter }
                text: qsTr("Username: ") + parent.userName
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: friendsView.style.bodyColor
                font.family: friendsView.style.bodyFontName
                font.pixelSize: 15
            }
            ViewButton {
                id: challengeButton
                objectName: "challengeButton"
                anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
                text: qsTr("Challenge")
                baseColor: friendsView.style.tintColor
                onClicked: friendsView.challengeFriendClicked(friendData)
            }
            Rectangle {
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                height: 1
                color: friendsView.style.separatorColor
            }
        }
    }
}
