import QtQuick 2.12
import Zento 3.0

// Twenty-One, a two-player turn-based game over the game network and the matchmaking server:
// the players take turns adding 1, 2 or 3 to a shared total; whoever brings it to 21 wins.
// The players meet on the matchmaking screen ("Join Game" finds or opens a room); the game
// starts as soon as both are in the room.
//
// The service addresses and keys are settings of the game, empty by default: set them below
// (or from outside, as the tests do) to play. Each local database is its own player, so two
// clients on one machine with two storage folders play against each other.
GameWindow {
    id: gameWindow

    // Settings
    property string gameNetworkAddress: ""
    property int gameNetworkGameId: 0
    property string gameNetworkSecret: ""
    property string matchmakingAddress: ""
    property string matchmakingAppKey: ""
    // The player of this installation, as a device id of its own: empty makes one and keeps it
    // in the game's database. Two clients sharing one database need one each.
    property string playerDeviceId: ""

    readonly property bool configured: gameNetworkAddress !== "" && gameNetworkGameId > 0
                                       && gameNetworkSecret !== "" && matchmakingAddress !== ""
    readonly property int target: 21
    readonly property int addMessageId: 1
    property int total: 0
    property int winnerId: 0
    // Set by a move until the next turn starts: one move per turn.
    property bool moved: false
    // The other player left this game: it cannot go on.
    property bool opponentLeft: false

    title: "Twenty-One"
    activeScene: scene

    Storage {
        id: gameStorage
        databaseName: "twentyone"
    }

    // This installation's own player: the setting, else a device id kept in the game's database.
    function deviceId() {
        if (playerDeviceId !== "")
            return playerDeviceId
        var id = gameStorage.getValue("playerDeviceId")
        if (!id) {
            id = "twentyone-" + Date.now().toString(36) + "-"
                    + Math.floor(Math.random() * 0x7fffffff).toString(36)
            gameStorage.setValue("playerDeviceId", id)
        }
        return id
    }

    // The game network, the multiplayer component and its screens exist once the settings are
    // given: without them nothing is sent.
    Loader {
        id: online
        anchors.fill: parent
        z: 1
        active: gameWindow.configured
        sourceComponent: Item {
            property alias gameNetwork: gameNetwork
            property alias multiplayer: multiplayer

            ZentoGameNetwork {
                id: gameNetwork
                gameId: gameWindow.gameNetworkGameId
                secret: gameWindow.gameNetworkSecret
                hostingUrl: gameWindow.gameNetworkAddress
                autoLogin: false
                multiplayerItem: multiplayer
                user.deviceId: gameWindow.deviceId()
                Component.onCompleted: authenticateLocalPlayer()
            }

            ZentoMultiplayer {
                id: multiplayer
                gameNetworkItem: gameNetwork
                playerCount: 2
                matchmakingServerAddress: gameWindow.matchmakingAddress
                appKey: gameWindow.matchmakingAppKey
                multiplayerView: multiplayerView
                startGameWhenReady: true

                onGameStarted: {
                    // A second restart of the same round (both asked at once) changes nothing.
                    if (gameRestarted && gameWindow.total === 0 && gameWindow.winnerId === 0)
                        return
                    var loser = gameWindow.loserId()
                    gameWindow.newRound()
                    multiplayerView.visible = false
                    // The loser of the last round begins the next one.
                    if (gameRestarted && amLeader)
                        triggerNextTurn(loser !== 0 ? loser : undefined)
                }
                onMessageReceived: {
                    if (code === gameWindow.addMessageId && message && player)
                        scene.add(Number(message.amount), player.userId)
                }
                onTurnStarted: gameWindow.moved = false
                onPlayerLeft: {
                    if (gameInProgress)
                        gameWindow.opponentLeft = true
                }
                // Left by the player, or lost with the server: back to the matchmaking screen,
                // which tells which.
                onGameLeft: multiplayerView.show("match")
            }

            MultiplayerView {
                id: multiplayerView
                gameNetworkItem: gameNetwork
                multiplayerItem: multiplayer
            }
        }
    }
    readonly property var gameNetwork: online.item ? online.item.gameNetwork : null
    readonly property var multiplayer: online.item ? online.item.multiplayer : null
    readonly property bool myTurn: !!multiplayer && multiplayer.myTurn && !moved
    readonly property int localUserId: gameNetwork ? gameNetwork.user.userId : 0
    readonly property var activePlayer: multiplayer ? multiplayer.activePlayer : null
    readonly property bool inGame: !!multiplayer && multiplayer.gameInProgress

    function newRound() {
        total = 0
        winnerId = 0
        moved = false
        opponentLeft = false
    }

    // The player who did not win the round that just ended, or 0.
    function loserId() {
        if (winnerId === 0 || !multiplayer)
            return 0
        var players = multiplayer.players
        for (var i = 0; i < players.length; ++i) {
            if (players[i].userId > 0 && players[i].userId !== winnerId)
                return players[i].userId
        }
        return 0
    }

    // A new round with the same opponent. The leader hears his own restart, the other player
    // does not: he starts his round himself.
    function playAgain() {
        multiplayer.restartGame()
        if (!multiplayer.amLeader)
            newRound()
    }

    readonly property string statusText: {
        if (!configured)
            return "Set the game network and matchmaking addresses in the game's settings to play."
        if (winnerId !== 0)
            return winnerId === localUserId ? "You win!" : "You lose."
        if (opponentLeft)
            return "Your opponent left the game."
        if (!inGame)
            return ""
        if (myTurn)
            return "Your turn: add 1, 2 or 3."
        if (activePlayer && activePlayer.userId > 0 && activePlayer !== multiplayer.localPlayer)
            return activePlayer.connected ? activePlayer.name + " is thinking..."
                                          : "Waiting for " + activePlayer.name + " to come back..."
        return "Waiting for the other player..."
    }

    Scene {
        id: scene
        width: 320
        height: 480

        // Adds to the total for the player; reaching the target ends the game.
        function add(amount, userId) {
            if ([1, 2, 3].indexOf(amount) < 0 || gameWindow.winnerId !== 0)
                return
            gameWindow.total = Math.min(gameWindow.target, gameWindow.total + amount)
            if (gameWindow.total === gameWindow.target)
                gameWindow.winnerId = userId
        }

        function play(amount) {
            if (!gameWindow.myTurn || gameWindow.winnerId !== 0)
                return
            add(amount, gameWindow.localUserId)
            gameWindow.moved = true
            gameWindow.multiplayer.sendMessage(gameWindow.addMessageId, {amount: amount})
            gameWindow.multiplayer.triggerNextTurn()
        }

        Rectangle {
            anchors.fill: parent
            color: "#2d3e50"
        }

        Text {
            objectName: "totalText"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 80
            text: gameWindow.total
            color: "white"
            font.pixelSize: 96
        }

        Text {
            objectName: "statusText"
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width - 32
            y: 220
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 18
            text: gameWindow.statusText
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 300
            spacing: 16
            Repeater {
                model: [1, 2, 3]
                GameButton {
                    objectName: "add" + modelData
                    text: "+" + modelData
                    width: 72
                    height: 48
                    enabled: gameWindow.myTurn && gameWindow.winnerId === 0
                             && !gameWindow.opponentLeft
                    // The game style draws both states alike: a faded button is not playable.
                    opacity: enabled ? 1 : 0.3
                    onClicked: scene.play(modelData)
                }
            }
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 400
            spacing: 16
            GameButton {
                objectName: "playAgainButton"
                text: "Play Again"
                width: 120
                visible: gameWindow.inGame && gameWindow.winnerId !== 0 && !gameWindow.opponentLeft
                onClicked: gameWindow.playAgain()
            }
            GameButton {
                objectName: "leaveButton"
                text: "Leave Game"
                width: 120
                visible: gameWindow.inGame
                onClicked: gameWindow.multiplayer.leaveGame()
            }
        }
    }

}
