import QtQuick 2.12
import Zento 3.0

// ZentoMultiplayer with its ready-made MultiplayerView: players meet on the matchmaking screen
// and then pass the turn around; every player sees whose turn it is and how many turns were
// played. The game network's and the matchmaking server's addresses and keys are settings of
// the example, empty by default: fill them in below to play with a second client. Without them
// the online part is not created and nothing is sent.
GameWindow {
    id: gameWindow

    // Settings
    property string gameNetworkAddress: ""
    property int gameNetworkGameId: 0
    property string gameNetworkSecret: ""
    property string matchmakingAddress: ""
    property string matchmakingAppKey: ""

    readonly property bool configured: gameNetworkAddress !== "" && gameNetworkGameId > 0
                                       && gameNetworkSecret !== "" && matchmakingAddress !== ""
    readonly property var multiplayer: online.item ? online.item.multiplayer : null
    property int turns: 0

    activeScene: scene

    Scene {
        id: scene
        width: 320
        height: 480

        Column {
            anchors.centerIn: parent
            width: parent.width - 40
            spacing: 16

            AppText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                // Light on the game window's black.
                color: "white"
                textFormat: Text.PlainText
                text: !gameWindow.configured
                      ? "Set the game network and matchmaking server addresses in this example's settings to play."
                      : gameWindow.multiplayer && gameWindow.multiplayer.myTurn ? "Your turn"
                      : gameWindow.multiplayer && gameWindow.multiplayer.activePlayer
                        ? "Turn of " + gameWindow.multiplayer.activePlayer.name
                        : "Waiting for the game to start"
            }
            AppText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                color: "white"
                text: "Turns played: " + gameWindow.turns
            }
            AppButton {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "End Turn"
                enabled: !!gameWindow.multiplayer && gameWindow.multiplayer.myTurn
                onClicked: gameWindow.multiplayer.triggerNextTurn()
            }
            AppButton {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Leave Game"
                visible: !!gameWindow.multiplayer && gameWindow.multiplayer.gameInProgress
                onClicked: gameWindow.multiplayer.leaveGame()
            }
        }
    }

    Loader {
        id: online
        anchors.fill: parent
        active: gameWindow.configured
        sourceComponent: Item {
            property alias multiplayer: multiplayer

            ZentoGameNetwork {
                id: gameNetwork
                gameId: gameWindow.gameNetworkGameId
                secret: gameWindow.gameNetworkSecret
                hostingUrl: gameWindow.gameNetworkAddress
                multiplayerItem: multiplayer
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
                    gameWindow.turns = 0
                    multiplayerView.visible = false
                }
                onTurnStarted: gameWindow.turns++
                onGameLeft: multiplayerView.show("match")
            }

            MultiplayerView {
                id: multiplayerView
                gameNetworkItem: gameNetwork
                multiplayerItem: multiplayer
            }
        }
    }
}
