import QtQuick 2.12
import OrvixApps 1.0
import "MultiplayerViewLogic.js" as Logic

// The user search for new friends: a request of another user can be accepted; tapping a user
// without a relation asks for an introduction and sends the friend request.
Item {
    id: addFriendsScreen

    property var view
    readonly property var network: view ? view.gameNetworkItem : null
    readonly property int localUserId: view ? view.localUserId : 0
    readonly property var users: Logic.sortedUsers(network, network ? network.userSearchResult : [])
    property string query: ""

    function search(newQuery) {
        query = Logic.text(newQuery)
        if (network)
            network.searchUser(query)
    }

    function statusText(user) {
        if (Logic.userId(user) === localUserId)
            return qsTr("This is you")
        switch (user.status) {
        case "requested": return qsTr("Already Requested")
        case "confirmed": return qsTr("Already Friends")
        default: return ""
        }
    }

    function acceptRequest(user) {
        network.sendFriendResponse(Logic.userId(user), Logic.ifAlive(addFriendsScreen, function () {
            addFriendsScreen.search(addFriendsScreen.query)
        }))
    }

    function requestFriendship(user) {
        NativeDialog.inputText(qsTr("Send Friend Request"),
                               qsTr("Introduce yourself and why you want to become friends:"), "", "",
                               Logic.ifAlive(addFriendsScreen, function (accepted, enteredText) {
            if (!accepted)
                return
            addFriendsScreen.network.sendFriendRequest(Logic.userId(user), Logic.text(enteredText),
                                                       Logic.ifAlive(addFriendsScreen, function () { addFriendsScreen.search(addFriendsScreen.query) }))
        }))
    }

    UserSearchField {
        id: searchField
        onSearch: addFriendsScreen.search(query)
    }

    ListView {
        objectName: "searchList"
        anchors.top: searchField.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        model: addFriendsScreen.users

        delegate: UserRow {
            view: addFriendsScreen.view
            name: Logic.userName(modelData)
            detail: addFriendsScreen.statusText(modelData)
            actionText: modelData.status === "pending" ? qsTr("Accept") : ""
            onActionClicked: addFriendsScreen.acceptRequest(modelData)
            onClicked: {
                if (!modelData.status && Logic.userId(modelData) !== addFriendsScreen.localUserId)
                    addFriendsScreen.requestFriendship(modelData)
            }
        }
    }
}
