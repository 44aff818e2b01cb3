import QtQuick 2.12

// Speed of a numeric property of an item, in units per second; at rest after 200 ms without a
// change. A disabled measurement takes no samples and is at rest; once enabled again it starts
// from the next change.
Item {
    id: measurement

    property Item target: parent
    property string property: "x"
    readonly property real currentVelocity: __velocity

    property real __velocity: 0
    property real __lastValue: 0
    property real __lastTime: 0

    function timeUntil(value) {
        return (value - target[property]) / currentVelocity
    }

    function __changed() {
        if (!enabled || !target)
            return
        var now = Date.now()
        var value = target[property]
        var elapsed = now - __lastTime
        if (__lastTime > 0 && elapsed > 0)
            __velocity = (value - __lastValue) / elapsed * 1000
        __lastValue = value
        __lastTime = now
        restTimer.restart()
    }

    function __connect(item, name) {
        if (item && item[name + "Changed"])
            item[name + "Changed"].connect(__changed)
    }

    function __disconnect(item, name) {
        if (item && item[name + "Changed"])
            item[name + "Changed"].disconnect(__changed)
    }

    property Item __connectedTarget: null
    property string __connectedProperty
    function __reconnect() {
        __disconnect(__connectedTarget, __connectedProperty)
        __connectedTarget = target
        __connectedProperty = property
        __connect(target, property)
        __rest()
    }

    function __rest() {
        restTimer.stop()
        __lastTime = 0
        __velocity = 0
    }
    onEnabledChanged: __rest()
    onTargetChanged: __reconnect()
    onPropertyChanged: __reconnect()
    Component.onCompleted: __reconnect()
    Component.onDestruction: __disconnect(__connectedTarget, __connectedProperty)

    Timer {
        id: restTimer
        interval: 200
        onTriggered: measurement.__velocity = 0
    }
}
