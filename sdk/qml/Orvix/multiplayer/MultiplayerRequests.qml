import QtQuick 2.12

// The multiplayer component's running requests: the continuation awaited for each kind of
// matchmaking request (a second request of a kind replaces the first), and the loading counter
// of the multiplayer view, which every running request (matchmaking, game network, a login
// waited for) raises by one until it ends.
QtObject {
    id: requests

    // The view whose `loadingCounter` counts the running requests, or null.
    property var view: null

    // kind -> continuation(errorCode, errorMessage), or null for a request nobody waits on.
    property var __pending: ({})

    function loading(delta) {
        if (view && view.loadingCounter !== undefined)
            view.loadingCounter = Math.max(0, view.loadingCounter + delta)
    }

    function expect(kind, continuation) {
        if (__pending[kind] !== undefined)
            loading(-1)
        __pending[kind] = continuation
        loading(1)
    }

    function anyPending() {
        return Object.keys(__pending).length > 0
    }

    // Requests whose answers no longer matter: their continuations are dropped.
    function dropAll() {
        for (var kind in __pending)
            loading(-1)
        __pending = {}
    }

    // Runs the continuation awaited for `kind`; false when none was awaited.
    function finish(kind, errorCode, errorMessage) {
        var continuation = __pending[kind]
        if (continuation === undefined)
            return false
        delete __pending[kind]
        loading(-1)
        if (continuation)
            continuation(errorCode, errorMessage)
        return true
    }

    // Counts a game network request; the function returned ends it.
    function gameNetworkRequest() {
        loading(1)
        return function () { requests.loading(-1) }
    }
}
