import QtQuick 2.12

// The game messages of a simulated slow connection: each message goes to the matchmaking kit
// `delay` milliseconds after it was sent, in the order sent. With no delay it goes at once.
QtObject {
    id: queue

    property var kit: null
    property int delay: 0

    // {code, message, due} in the order sent.
    property var __waiting: []

    property Timer __timer: Timer {
        interval: queue.delay
        onTriggered: queue.__sendDue()
    }

    function send(code, message) {
        if (delay <= 0) {
            kit.raiseEvent(code, message)
            return
        }
        __waiting.push({code: code, message: message, due: Date.now() + delay})
        if (!__timer.running)
            __timer.start()
    }

    function __sendDue() {
        var now = Date.now()
        while (__waiting.length > 0 && __waiting[0].due <= now + 1) {
            var entry = __waiting.shift()
            kit.raiseEvent(entry.code, entry.message)
        }
        if (__waiting.length > 0) {
            __timer.interval = Math.max(1, __waiting[0].due - now)
            __timer.start()
        } else {
            __timer.interval = Qt.binding(function () { return queue.delay })
        }
    }
}
