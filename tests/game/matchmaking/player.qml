import QtQuick 2.12
import Orvix 2.0

// One player's game: the game network and the multiplayer component, recording what arrives.
Item {
    property alias network: gameNetwork
    property alias multiplayer: multiplayer
    property var messages: []
    property var leftRooms: []
    property int joinedSignals: 0

    OrvixGameNetwork {
        id: gameNetwork
        errorReportingLevel: 0
        autoLogin: false
        autoLoadUserScoresAndAchievemenstWhenAuthenticated: false
    }

    OrvixMultiplayer {
        id: multiplayer
        gameNetworkItem: gameNetwork
        playerCount: 2
        appKey: "loopback-test"
        onMessageReceived: messages = messages.concat([{code: code, message: message}])
        onGameLeft: leftRooms = leftRooms.concat([room])
        onPlayerJoined: ++joinedSignals
    }
}
