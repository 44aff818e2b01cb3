import QtQuick 2.12

// A game network user as a multiplayer game sees it.
GameNetworkUser {
    property int oldUserId: 0
    property int autoUserId: 0
    property bool invited: false
    property bool leader: false
    property bool connected: false
    property bool activeTurn: false
    property bool enabled: true
}
