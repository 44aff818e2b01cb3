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
