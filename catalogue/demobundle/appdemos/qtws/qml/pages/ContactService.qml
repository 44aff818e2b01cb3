import QtQuick 2.12
import Zento 3.0

// Contact with other participants: the game network for the user and the multiplayer
// components for a lounge room where chat lines and meeting requests go to everyone in it.
// Nothing is made, and nothing connects, while either address is empty.
Item {
    id: service

    property string gameNetworkUrl
    property int gameId
    property string secret
    property string matchmakingServerAddress
    readonly property bool active: gameNetworkUrl !== "" && matchmakingServerAddress !== ""
    // The other participants in the lounge: [{id, name, company}]
    readonly property var participants: loader.item ? loader.item.participants : []
    readonly property bool joined: loader.item ? loader.item.joined : false
    readonly property string problem: loader.item ? loader.item.problem : ""

    readonly property int chatCode: 1
    readonly property int meetingCode: 2

    signal chatReceived(string from, string text)
    signal meetingRequested(string from, string name, string slot)

    // Forgets the account on this device, before the addresses go.
    function signOut() {
        if (loader.item)
            loader.item.network.clearAllUserData()
    }

    function join() {
        if (loader.item)
            loader.item.multiplayer.joinOrCreateGame()
    }

    function sendChat(text) {
        if (loader.item)
            loader.item.multiplayer.sendMessage(chatCode, { "text": text })
    }

    function sendMeetingRequest(participantId, slot) {
        if (loader.item)
            loader.item.multiplayer.sendMessage(meetingCode, { "to": participantId, "slot": slot })
    }

    Loader {
        id: loader
        active: service.active
        sourceComponent: Item {
            property alias multiplayer: multiplayer
            property alias network: network
            readonly property bool joined: multiplayer.state === multiplayer.stateEnum.room
            property string failure: ""
            // Shown on the connect page, not in dialogs of the game network.
            readonly property string problem: network.connectionError
                                              ? "The game network cannot be reached." : failure
            property var participants: {
                var list = []
                multiplayer.players.forEach(function (player) {
                    if (player && player !== multiplayer.localPlayer && player.connected)
                        list.push({ "id": String(player.userId), "name": player.name || "Participant",
                                    "company": "" })
                })
                return list
            }

            ZentoGameNetwork {
                id: network
                hostingUrl: service.gameNetworkUrl
                gameId: service.gameId
                secret: service.secret
                errorReportingLevel: 0
            }

            ZentoMultiplayer {
                id: multiplayer
                gameNetworkItem: network
                matchmakingServerAddress: service.matchmakingServerAddress
                appName: "conference"
                appKey: "conference-lounge"
                room: "lounge"
                playerCount: 8
                enableLateJoin: true
                startGameWhenReady: true
                useRankingBasedMatchmaking: false
                onInitFailed: parent.failure = reason
                onMessageReceived: {
                    var name = player && player.name ? player.name : "Participant"
                    if (code === service.chatCode && message && typeof message.text === "string")
                        service.chatReceived(name, message.text.slice(0, 500))
                    else if (code === service.meetingCode && message
                             && message.to === String(network.user.userId)
                             && typeof message.slot === "string")
                        service.meetingRequested(String(player.userId), name,
                                                 message.slot.slice(0, 80))
                }
            }
        }
    }
}
