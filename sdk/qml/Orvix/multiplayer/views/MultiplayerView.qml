import QtQuick 2.12
import OrvixApps 1.0
import "MultiplayerViewLogic.js" as Logic

// The ready-made screens of the multiplayer component: matchmaking ("match", "randomMatch",
// "join"), the player selection ("friendsSelector"), the invitations ("invites"), the friends
// ("friends", "addFriends"), the conversations ("inbox") and the chat with one user ("chat").
// A game sets it as the multiplayer component's `multiplayerView`; the component opens the
// screens by name with `show()`. Names and texts of other players are shown as plain text.
Item {
    id: multiplayerView

    property var gameNetworkItem: typeof gameNetwork !== "undefined" ? gameNetwork : null
    property var multiplayerItem: gameNetworkItem && gameNetworkItem.multiplayerItem
                                  ? gameNetworkItem.multiplayerItem : null

    property alias chatView: chatScreen
    property alias invitesView: invitesScreen
    property alias addFriendsView: addFriendsScreen
    property alias friendsView: friendsScreen
    property alias inboxView: inboxScreen
    property alias friendsSelectorView: friendsSelector
    property alias matchMakingView: matchmakingScreen

    property int loadingCounter: 0

    property color tintColor: "#f05352"
    property color tintLightColor: Qt.tint(Qt.lighter(tintColor, 1.2), "#50FFFFFF")
    property color tintTransparentColor: Qt.rgba(tintLightColor.r, tintLightColor.g,
                                                 tintLightColor.b, 0.5)
    property color tintContrastColor: "#34e643"
    property color tintUltraLightColor: Qt.lighter(tintLightColor, 1.2)
    property color bodyColor: "#484848"
    property color bodyLightColor: "#9a9a9a"
    property color separatorColor: "#f4f4f4"
    property url iconFontSource: "qrc:/qml/OrvixApps/resources/fa.ttf"
    readonly property string iconFontName: iconFontLoader.status === FontLoader.Ready
                                           ? iconFontLoader.name : "FontAwesome"

    readonly property string title: __titles[state] !== undefined ? __titles[state] : ""
    readonly property int localUserId: gameNetworkItem && gameNetworkItem.user
                                       ? gameNetworkItem.user.userId : 0
    // The multiplayer component's state as text ("0" uninitialized ... "5" room).
    readonly property string multiplayerState: multiplayerItem ? String(multiplayerItem.state) : "0"

    signal showCalled()
    signal backClicked()

    readonly property var __titles: ({
        "match": qsTr("Matchmaking"), "randomMatch": qsTr("Matchmaking"), "join": qsTr("Matchmaking"),
        "friendsSelector": qsTr("Select Players to Invite"), "invites": qsTr("Invites"),
        "friends": qsTr("Friends"), "addFriends": qsTr("Add Friends"), "inbox": qsTr("Home"),
        "chat": qsTr("Inbox")
    })

    anchors.fill: parent
    state: "match"
    z: 1000

    onLoadingCounterChanged: {
        if (loadingCounter < 0) {
            console.warn("MultiplayerView: loadingCounter " + loadingCounter + " is below 0; set to 0")
            loadingCounter = 0
        }
    }

    onStateChanged: {
        if (!multiplayerItem)
            return
        if (state === "randomMatch")
            matchmakingScreen.request("create")
        else if (state === "join")
            matchmakingScreen.request("join")
    }

    onVisibleChanged: __resetWhenIdle()
    Component.onCompleted: __resetWhenIdle()

    function show(newState) {
        if (newState)
            state = newState
        visible = true
        showCalled()
    }

    function getPrettyDateAndTimeFromUtc(utcText) {
        return Logic.prettyDateAndTime(utcText)
    }

    // Opens the chat with a user (the multiplayer component's showChat() ends here too).
    function showChat(userId, userName) {
        chatScreen.open(Number(userId), Logic.text(userName))
        show("chat")
    }

    function back() {
        switch (state) {
        case "friendsSelector":
            if (multiplayerItem)
                multiplayerItem.invitePlayers(friendsSelector.getSelected())
            state = "match"
            return
        case "addFriends":
            state = "friends"
            return
        case "chat":
            state = "inbox"
            return
        }
        if (multiplayerItem && multiplayerState !== "0")
            multiplayerItem.leaveGame()
        else
            backClicked()
    }

    // An invitation's data ({room, additionalData}) accepted: the room is joined with the
    // invitation's player count, else the current one.
    function acceptInvitation(data) {
        if (!multiplayerItem || !data)
            return
        multiplayerItem.room = Logic.text(data.room)
        var extra = data.additionalData
        if (extra && typeof extra === "object" && extra.playerCount !== undefined
                && Number(extra.playerCount) > 0)
            multiplayerItem.playerCount = Number(extra.playerCount)
        show("join")
    }

    function __resetWhenIdle() {
        if (!visible || !multiplayerItem || multiplayerItem.initialized)
            return
        friendsSelector.clear()
        multiplayerItem.clearInvites()
    }

    // Push notifications, while the component handles them itself.
    function __notify(message, additionalData, isActive) {
        if (!multiplayerItem || !multiplayerItem.handleNotificationInternal)
            return
        var data = additionalData || {}
        var sender = Number(data.sender) || 0
        var chatOpen = visible && state === "chat" && chatScreen.userId === sender && sender !== 0
        var bar = multiplayerItem.notificationBar
        if (bar) {
            if (!chatOpen || multiplayerItem.displayNotificationInActiveUser)
                bar.display(message, data, isActive)
        } else if (sender > 0) {
            showChat(sender, Logic.text(data.sender_name))
        }
        if (visible && state === "chat")
            chatScreen.refresh()
        else if (visible && state === "inbox")
            inboxScreen.refresh()
    }

    Connections {
        target: multiplayerView.multiplayerItem
        ignoreUnknownSignals: true
        function onNotificationReceived(message, additionalData, isActive) {
            multiplayerView.__notify(message, additionalData, isActive)
        }
    }

    FontLoader {
        id: iconFontLoader
        source: multiplayerView.iconFontSource
    }

    Rectangle {
        anchors.fill: parent
        color: "white"
    }

    // Swallows touches so that the game below does not get them.
    MouseArea {
        anchors.fill: parent
    }

    Rectangle {
        id: titleBar
        objectName: "titleBar"
        width: parent.width
        height: 48
        color: multiplayerView.tintColor

        Item {
            id: backButton
            objectName: "backButton"
            width: 48
            height: parent.height

            Text {
                anchors.centerIn: parent
                text: IconType.chevronleft
                font.family: multiplayerView.iconFontName
                font.pixelSize: 20
                color: "white"
            }
            MouseArea {
                anchors.fill: parent
                onClicked: multiplayerView.back()
            }
        }

        Text {
            objectName: "titleText"
            anchors.left: backButton.right
            anchors.right: loadingIndicator.left
            anchors.verticalCenter: parent.verticalCenter
            text: multiplayerView.title
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 18
            font.bold: true
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignHCenter
        }

        AppActivityIndicator {
            id: loadingIndicator
            objectName: "loadingIndicator"
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            width: 24
            height: 24
            color: "white"
            visible: multiplayerView.loadingCounter > 0
        }
    }

    Item {
        id: content
        anchors.top: titleBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true

        MatchmakingScreen {
            id: matchmakingScreen
            objectName: "matchmakingScreen"
            anchors.fill: parent
            view: multiplayerView
            visible: ["match", "randomMatch", "join"].indexOf(multiplayerView.state) >= 0
        }

        FriendsSelectorView {
            id: friendsSelector
            objectName: "friendsSelectorView"
            anchors.fill: parent
            multiplayerView: multiplayerView
            gameNetworkItem: multiplayerView.gameNetworkItem
            multiplayerItem: multiplayerView.multiplayerItem
            visible: multiplayerView.state === "friendsSelector"
            onSingleSelectionDone: multiplayerView.state = "match"
        }

        InvitesScreen {
            id: invitesScreen
            objectName: "invitesScreen"
            anchors.fill: parent
            view: multiplayerView
            visible: multiplayerView.state === "invites"
        }

        FriendsScreen {
            id: friendsScreen
            objectName: "friendsScreen"
            anchors.fill: parent
            view: multiplayerView
            visible: multiplayerView.state === "friends"
        }

        AddFriendsScreen {
            id: addFriendsScreen
            objectName: "addFriendsScreen"
            anchors.fill: parent
            view: multiplayerView
            visible: multiplayerView.state === "addFriends"
        }

        InboxScreen {
            id: inboxScreen
            objectName: "inboxScreen"
            anchors.fill: parent
            view: multiplayerView
            visible: multiplayerView.state === "inbox"
        }

        ChatScreen {
            id: chatScreen
            objectName: "chatScreen"
            anchors.fill: parent
            view: multiplayerView
            visible: multiplayerView.state === "chat"
        }
    }
}
