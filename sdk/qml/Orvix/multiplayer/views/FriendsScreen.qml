import QtQuick 2.12
import OrvixApps 1.0
import "MultiplayerViewLogic.js" as Logic

// The friends with the open friend requests: "Accept" for a request of another user,
// "Unfriend" for a friend, "Already Requested" for a request of the local user. The "+" button
// opens the user search for new friends.
Item {
    id: friendsScreen

    property var view
    readonly property var network: view ? view.gameNetworkItem : null
    readonly property var friends: Logic.sortedUsers(network, network ? network.friends : [])

    onVisibleChanged: {
        if (visible)
            reload()
    }

    function reload() {
        if (network)
            network.api.getFriendsWithUnconfirmed()
    }

    function actionText(user) {
        switch (user.status) {
        case "pending": return qsTr("Accept")
        case "confirmed": return qsTr("Unfriend")
        default: return ""
        }
    }

    // Accepts a friend request or ends a friendship; the list reloads after the answer. The
    // answer's callback is made here, not in a row that a reload may destroy.
    function act(user) {
        var id = Logic.userId(user)
        var reload = Logic.ifAlive(friendsScreen, function () { friendsScreen.reload() })
        if (user.status === "pending")
            network.sendFriendResponse(id, reload)
        else
            network.removeFriend(id, reload)
    }

    ListView {
        objectName: "friendsList"
        anchors.top: parent.top
        anchors.bottom: addButton.top
        width: parent.width
        clip: true
        model: friendsScreen.friends

        delegate: UserRow {
            view: friendsScreen.view
            name: Logic.userName(modelData)
            detail: modelData.status === "requested" ? qsTr("Already Requested") : ""
            actionText: friendsScreen.actionText(modelData)
            onActionClicked: friendsScreen.act(modelData)
        }
    }

    // An empty list says why: no friends yet, or no game network to ask.
    Text {
        objectName: "emptyText"
        anchors.top: parent.top
        anchors.topMargin: 16
        x: 16
        width: parent.width - 32
        visible: friendsScreen.friends.length === 0 && !!friendsScreen.network
                 && (friendsScreen.network.connectionError || !friendsScreen.network.waitingForResponse)
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        textFormat: Text.PlainText
        text: friendsScreen.network && (friendsScreen.network.connectionError || !friendsScreen.network.authenticated)
              ? qsTr("The game network cannot be reached right now. Please try again later.")
              : qsTr("You have no friends yet. Press \"+\" to find players.")
        color: friendsScreen.view ? friendsScreen.view.bodyLightColor : "#9a9a9a"
        font.pixelSize: 15
    }

    AppButton {
        id: addButton
        objectName: "addFriendsButton"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 8
        text: "+"
        onClicked: friendsScreen.view.show("addFriends")
    }
}
