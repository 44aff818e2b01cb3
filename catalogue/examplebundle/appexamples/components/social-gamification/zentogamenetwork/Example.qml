import QtQuick 2.12
import Zento 3.0

// The game network with its ready-made screens: scores and achievements are kept on the
// device and shown in the leaderboard, achievement and profile screens. To share them with
// other players, set your game network's gameId, secret and hostingUrl and let it log in
// (remove autoLogin: false).
App {
    id: app

    ZentoGameNetwork {
        id: gameNetwork
        gameId: 1
        autoLogin: false
        gameNetworkView: gameNetworkView
        achievements: [firstPoints, hundredPoints]
    }

    Achievement {
        id: firstPoints
        key: "firstPoints"
        name: "First Points"
        description: "Score your first points"
        points: 10
    }

    Achievement {
        id: hundredPoints
        key: "hundredPoints"
        name: "Hundred Points"
        description: "Reach 100 points"
        descriptionAfterUnlocking: "You reached 100 points"
        target: 100
        points: 25
    }

    NavigationStack {
        Page {
            title: "Game Network"

            Row {
                id: actions
                padding: dp(8)
                spacing: dp(8)
                AppButton {
                    text: "+10 Points"
                    onClicked: {
                        var score = gameNetwork.userHighscoreForCurrentActiveLeaderboard + 10
                        gameNetwork.reportScore(score)
                        gameNetwork.unlockAchievement("firstPoints")
                        gameNetwork.incrementAchievement("hundredPoints", 10)
                    }
                }
                AppButton {
                    text: "Achievements"
                    flat: true
                    onClicked: gameNetwork.showAchievements()
                }
            }

            AppText {
                id: highscore
                anchors.top: actions.bottom
                x: dp(16)
                text: "Your highscore: " + gameNetwork.userHighscoreForCurrentActiveLeaderboard
            }

            GameNetworkView {
                id: gameNetworkView
                anchors { top: highscore.bottom; topMargin: dp(8); left: parent.left; right: parent.right
                          bottom: parent.bottom }
                onBackClicked: show("leaderboard")
            }
        }
    }
}
