import QtQuick 2.12

// Matchmaking that waits for the game network's login: players meet by their game network
// ids, so a matchmaking step asked for before the login gave the user an id waits here. A login
// that is not under way is started again; the step goes on once the user has an id, and the
// wait fails (`failed`) when the login ends without one or the game network has no service.
// While it waits it counts as one running request.
QtObject {
    id: wait

    // The game network facade.
    property var network: null
    // Counts the wait as a running request (MultiplayerRequests).
    property var requests: null
    // The wait goes on only while this holds (the multiplayer component is starting).
    property bool starting: false

    readonly property bool waiting: __next !== null

    // `offline`: the game network has no service (no address or game id, or no connection).
    signal failed(bool offline)

    property var __next: null

    property Timer __doneTimer: Timer {
        interval: 0
        onTriggered: wait.__done()
    }
    property Connections __userConnections: Connections {
        target: wait.waiting && wait.network ? wait.network.user : null
        ignoreUnknownSignals: true
        function onUserIdChanged() { wait.__check() }
    }
    // A login that ends without a user id fails the wait.
    property Connections __networkConnections: Connections {
        target: wait.waiting ? wait.network : null
        ignoreUnknownSignals: true
        function onWaitingForResponseChanged() { wait.__check() }
    }

    // Waits for the login, then runs `next`; a second call replaces the step that waits.
    function start(next) {
        if (!__next)
            requests.loading(1)
        __next = next
        if (network.hostingUrl !== undefined && (!network.hostingUrl || !network.gameId)) {
            __fail()
            return
        }
        // A login that failed before (or none yet) is started again; one under way goes on.
        if (typeof network.authenticateLocalPlayer === "function" && !network.authenticated)
            network.authenticateLocalPlayer()
        __check()
    }

    // Gives the wait up without a word.
    function cancel() {
        if (!__next)
            return
        __next = null
        __doneTimer.stop()
        requests.loading(-1)
    }

    function __userId() {
        return network && network.user ? network.user.userId : 0
    }

    function __check() {
        if (!__next || !starting)
            return
        if (__userId() > 0) {
            // Out of the game network's answer handler, which may not be done with the user.
            if (!__doneTimer.running)
                __doneTimer.start()
            return
        }
        if (!network.waitingForResponse)
            __fail()
    }

    function __done() {
        var next = __next
        if (!next || !starting || __userId() <= 0)
            return
        __next = null
        requests.loading(-1)
        next()
    }

    function __fail() {
        __next = null
        requests.loading(-1)
        failed(!network.hostingUrl || !network.gameId || !!network.connectionError)
    }
}
