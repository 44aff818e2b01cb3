import QtQuick 2.12
import Zento 3.0

// A social view on the game network: the player's profile, the highscores of the default
// leaderboard and the inbox with its chats. The buttons push the view's pages.
App {
    id: app
    objectName: "socialview-basic"

    ZentoGameNetwork {
        id: gameNetwork
        // The game's id and secret, and the service's address, as the game network's
        // dashboard gives them. Without an address nothing is sent.
        gameId: 0
        secret: ""
        hostingUrl: ""
        autoLogin: hostingUrl !== ""
    }

    Rectangle {
        id: menu
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: buttons.height
        color: Theme.backgroundColor

        Row {
            id: buttons
            anchors.horizontalCenter: parent.horizontalCenter
            AppButton {
                objectName: "highscoresButton"
                text: "Highscores"
                flat: true
                onClicked: socialView.pushLeaderboardPage()
            }
            AppButton {
                objectName: "inboxButton"
                text: "Inbox"
                flat: true
                onClicked: socialView.pushInboxPage()
            }
            AppButton {
                objectName: "profileButton"
                text: "Profile"
                flat: true
                onClicked: socialView.popAllExceptFirst()
            }
        }
    }

    SocialView {
        id: socialView
        objectName: "socialView"
        anchors.top: menu.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: hint.top
        gameNetworkItem: gameNetwork
    }

    AppText {
        id: hint
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        padding: Theme.dp(8)
        height: visible ? implicitHeight : 0
        visible: gameNetwork.hostingUrl === ""
        wrapMode: Text.Wrap
        fontSize: 13
        color: Theme.secondaryTextColor
        text: "Set the game's id, secret and the service's address in ZentoGameNetwork to connect."
    }
}
