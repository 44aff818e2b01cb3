import QtQuick 2.12
import OrvixApps 1.0
import "MultiplayerViewLogic.js" as Logic

// The matchmaking screen: what the multiplayer component is doing, the buttons to start,
// create or join a game or to pick players, and one badge per player slot.
Item {
    id: matchmakingScreen

    property var view
    readonly property var multiplayer: view ? view.multiplayerItem : null
    readonly property string mpState: view ? view.multiplayerState : "0"
    readonly property bool leader: !!multiplayer && !!multiplayer.amLeader
    readonly property var players: multiplayer && multiplayer.players ? multiplayer.players : []
    property string failReason: ""
    // Why the last game ended without the player leaving it; empty when he left himself.
    property string notice: ""
    // The matchmaking request "Try Again" repeats: "joinOrCreate", "create" or "join".
    property string lastRequest: "joinOrCreate"
    property string __lastError: ""

    onMpStateChanged: {
        if (mpState !== "0")
            notice = ""
        if (mpState === "1")
            __lastError = ""
    }

    readonly property string infoText: {
        switch (mpState) {
        case "0": return qsTr("Please select the Players you want to play with.")
        case "1":
        case "3": return qsTr("Connecting...")
        case "5": return leader ? qsTr("You are the host of the new game.\nWait for other players or press \"Start Game\" to begin.")
                                : qsTr("Waiting for the host to start the game.")
        case "2": return qsTr("Starting game...")
        case "4": return failReason
        }
        return ""
    }

    function openSelection() {
        if (multiplayer && typeof multiplayer.showFriendSelector === "function")
            multiplayer.showFriendSelector()
        else
            view.show("friendsSelector")
    }

    function slotStatus(player, index) {
        if (!player)
            return ""
        if (player.leader)
            return qsTr("Game Host")
        if (index === 0 || player.connected)
            return qsTr("Connected, ready to play")
        if (player.invited)
            return qsTr("Invited")
        return ""
    }

    function request(kind) {
        lastRequest = kind
        if (kind === "create")
            multiplayer.createGame()
        else if (kind === "join")
            multiplayer.joinGame()
        else
            multiplayer.joinOrCreateGame()
    }

    Connections {
        target: matchmakingScreen.multiplayer
        ignoreUnknownSignals: true
        function onInitFailed(reason) {
            matchmakingScreen.failReason = Logic.text(reason)
        }
        function onError(code, message) {
            if (matchmakingScreen.mpState === "5" || matchmakingScreen.mpState === "2")
                matchmakingScreen.__lastError = Logic.text(message)
        }
        function onGameLeft(room, kicked) {
            matchmakingScreen.notice = kicked ? qsTr("You had to leave the game.")
                                              : matchmakingScreen.__lastError
                                                ? qsTr("The connection to the game was lost.") : ""
            matchmakingScreen.__lastError = ""
        }
    }

    Flickable {
        anchors.fill: parent
        contentHeight: column.height + 32
        clip: true

        Column {
            id: column
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 12

            Text {
                objectName: "noticeText"
                visible: text !== ""
                width: parent.width
                text: matchmakingScreen.notice
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                color: view ? view.tintColor : "#f05352"
                font.pixelSize: 16
            }

            Text {
                objectName: "infoText"
                width: parent.width
                text: matchmakingScreen.infoText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                color: view ? view.bodyColor : "#484848"
                font.pixelSize: 16
            }

            Flow {
                width: parent.width
                spacing: 8

                AppButton {
                    objectName: "startGameButton"
                    text: qsTr("Start Game")
                    visible: matchmakingScreen.leader && matchmakingScreen.mpState === "5"
                    onClicked: matchmakingScreen.multiplayer.forceStartGame()
                }
                AppButton {
                    objectName: "createGameButton"
                    text: qsTr("Create Game")
                    visible: matchmakingScreen.mpState === "0"
                    onClicked: matchmakingScreen.request("create")
                }
                AppButton {
                    objectName: "joinGameButton"
                    text: qsTr("Join Game")
                    visible: matchmakingScreen.mpState === "0"
                             && !(matchmakingScreen.players.length > 1
                                  && matchmakingScreen.players[1]
                                  && matchmakingScreen.players[1].invited)
                    onClicked: matchmakingScreen.request("joinOrCreate")
                }
                AppButton {
                    objectName: "retryButton"
                    text: qsTr("Try Again")
                    visible: matchmakingScreen.mpState === "4"
                    onClicked: matchmakingScreen.request(matchmakingScreen.lastRequest)
                }
                AppButton {
                    objectName: "playersButton"
                    text: qsTr("Players")
                    visible: matchmakingScreen.mpState === "0"
                    onClicked: matchmakingScreen.openSelection()
                }
            }

            Repeater {
                model: matchmakingScreen.players

                UserRow {
                    objectName: "slotBadge" + index
                    view: matchmakingScreen.view
                    name: modelData ? (index === 0 ? qsTr("Me") + " (" + modelData.name + ")"
                                                   : modelData.name) : ""
                    detail: matchmakingScreen.slotStatus(modelData, index)
                    highlighted: index === 0
                    opacity: modelData && modelData.enabled === false ? 0.4 : 1
                    onClicked: {
                        if (index > 0 && modelData && !modelData.connected
                                && !matchmakingScreen.multiplayer.initialized)
                            matchmakingScreen.openSelection()
                    }
                }
            }
        }
    }
}
