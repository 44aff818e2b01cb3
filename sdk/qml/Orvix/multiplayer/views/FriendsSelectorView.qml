import QtQuick 2.12
import OrvixApps 1.0
import "MultiplayerViewLogic.js" as Logic

// The player selection: the friends (an empty search) or the users found by a search, from
// which at most `playerCount` - 1 players are picked for the next game; never the local user.
// With `singleSelection` a tap puts the user into the slot after `singleEntry` at once.
Item {
    id: selector

    property var multiplayerView: null
    property var gameNetworkItem: typeof gameNetwork !== "undefined" ? gameNetwork : null
    property var multiplayerItem: gameNetworkItem && gameNetworkItem.multiplayerItem
                                  ? gameNetworkItem.multiplayerItem : null
    property bool singleSelection: false
    property int singleEntry: 0
    readonly property int playerCount: multiplayerItem ? multiplayerItem.playerCount : 2
    readonly property int freeSlots: Math.max(0, playerCount - 1)
    readonly property int localUserId: gameNetworkItem && gameNetworkItem.user
                                       ? gameNetworkItem.user.userId : 0
    // The picked players, {name, userId} each.
    property var selected: []
    property string query: ""
    readonly property var users: Logic.sortedUsers(gameNetworkItem, !gameNetworkItem ? []
            : query === "" ? gameNetworkItem.friends : gameNetworkItem.userSearchResult)
    readonly property string noSelectionText: query === "" && users.length > 0
            ? qsTr("No players selected. Click on a friend to invite for this match.")
            : (query !== "" && users.length > 0
               ? qsTr("No players selected. Click on a player to invite for this match.")
               : qsTr("No players selected. Search for players above or use the auto matching."))

    signal singleSelectionDone()

    onVisibleChanged: {
        if (visible)
            search(query)
    }

    function getSelected() {
        return selected.slice()
    }

    function clear() {
        selected = []
    }

    function isSelected(user) {
        var id = Logic.userId(user)
        for (var i = 0; i < selected.length; ++i) {
            if (selected[i].userId === id)
                return true
        }
        return false
    }

    // Picks or drops a user; false when the pick is refused (the local user, or no slot left).
    function toggle(user) {
        var id = Logic.userId(user)
        if (isSelected(user)) {
            selected = selected.filter(function (entry) { return entry.userId !== id })
            return true
        }
        if (!Logic.canSelect(selected, user, playerCount, localUserId))
            return false
        var entry = {name: Logic.userName(user), userId: id}
        if (singleSelection) {
            selected = [entry]
            __putIntoSlot(entry)
            singleSelectionDone()
            return true
        }
        selected = selected.concat([entry])
        return true
    }

    function search(newQuery) {
        query = Logic.text(newQuery)
        if (!gameNetworkItem)
            return
        if (query === "")
            gameNetworkItem.api.getFriendsWithUnconfirmed()
        else
            gameNetworkItem.searchUser(query)
    }

    // The picked user becomes the invited player of the slot after `singleEntry` (unless a
    // player is connected there); the invitations of all invited slots go to the component.
    function __putIntoSlot(entry) {
        if (!multiplayerItem)
            return
        var players = multiplayerItem.players || []
        var slot = players[singleEntry + 1]
        if (slot && !slot.connected) {
            if (!slot.invited && slot.userId < 0)
                slot.autoUserId = slot.userId
            slot.userId = entry.userId
            slot.nickName = entry.name
            slot.invited = true
        }
        var invited = []
        for (var i = 1; i < players.length; ++i) {
            if (players[i] && players[i].invited)
                invited.push({name: players[i].name, userId: players[i].userId})
        }
        if (!slot || slot.connected)
            invited.push(entry)
        multiplayerItem.invitePlayers(invited)
    }

    function __accept(user) {
        gameNetworkItem.sendFriendResponse(Logic.userId(user), Logic.ifAlive(selector, function () { selector.search(selector.query) }))
    }

    function __requestFriendship(user) {
        NativeDialog.inputText(qsTr("Send Friend Request"),
                               qsTr("Introduce yourself and why you want to become friends:"), "", "",
                               Logic.ifAlive(selector, function (accepted, enteredText) {
            if (!accepted)
                return
            selector.gameNetworkItem.sendFriendRequest(Logic.userId(user), Logic.text(enteredText),
                                                       Logic.ifAlive(selector, function () { selector.search(selector.query) }))
        }))
    }

    function __action(user) {
        if (Logic.userId(user) === localUserId)
            return ""
        if (user.status === "pending")
            return qsTr("Accept")
        if (!user.status)
            return qsTr("Add as Friend")
        return ""
    }

    Column {
        id: header
        width: parent.width
        topPadding: 12
        spacing: 4

        Text {
            objectName: "headline"
            x: 16
            width: parent.width - 32
            text: Logic.selectionHeadline(selector.freeSlots)
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 16
            color: selector.multiplayerView ? selector.multiplayerView.bodyColor : "#484848"
        }

        UserSearchField {
            onSearch: selector.search(query)
        }

        Text {
            objectName: "selectionText"
            x: 16
            width: parent.width - 32
            text: selector.selected.length === 0 ? selector.noSelectionText
                : selector.selected.map(function (entry) { return entry.name }).join(", ")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 13
            color: selector.multiplayerView ? selector.multiplayerView.bodyLightColor : "#9a9a9a"
        }
    }

    ListView {
        id: list
        objectName: "userList"
        anchors.top: header.bottom
        anchors.topMargin: 8
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        model: selector.users

        delegate: UserRow {
            view: selector.multiplayerView
            name: Logic.displayName(modelData, selector.localUserId)
            detail: Logic.friendStatusText(modelData, selector.localUserId)
            actionText: selector.__action(modelData)
            highlighted: selector.isSelected(modelData)
            onClicked: selector.toggle(modelData)
            onActionClicked: {
                if (modelData.status === "pending")
                    selector.__accept(modelData)
                else
                    selector.__requestFriendship(modelData)
            }
        }

        footer: Item {
            width: list.width
            height: moreButton.visible ? 56 : 0
            AppButton {
                id: moreButton
                objectName: "showMoreButton"
                anchors.centerIn: parent
                text: qsTr("Show more...")
                visible: selector.query !== "" && !!selector.gameNetworkItem
                         && !!selector.gameNetworkItem.pageForRequestMetaData
                         && !!selector.gameNetworkItem.pageForRequestMetaData.search_user
                         && !!selector.gameNetworkItem.pageForRequestMetaData.search_user.showLoadMoreButton
                onClicked: selector.gameNetworkItem.loadMore({action: "search_user", query: selector.query})
            }
        }
    }
}
