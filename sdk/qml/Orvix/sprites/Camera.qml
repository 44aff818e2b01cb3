import QtQuick 2.12

// A camera over a game's entity container: it follows a focused item, or is dragged, coasted,
// pinched and wheeled freely, within optional level limits and a zoom range.
Item {
    id: camera

    property point gameWindowSize: Qt.point(0, 0)
    property Item entityContainer: null
    property Item focusedObject: null
    property point focusOffset: Qt.point(0.5, 0.5)
    property point freePosition: Qt.point(0, 0)
    property point freeOffset: Qt.point(0, 0)
    property real freeVelocityDecelerationFactor: 0.9
    property real freeVelocityThreshold: 0.4
    property real zoom: 1
    property real minZoom: 0.25
    property real maxZoom: 2
    property real applyZoomThreshold: 1.003
    property var limitLeft: undefined
    property var limitRight: undefined
    property var limitTop: undefined
    property var limitBottom: undefined
    property bool mouseAreaEnabled: true
    property bool allowZoomWithFocus: false
    readonly property bool objectIsFocused: focusedObject !== null
    readonly property alias mouseArea: mouseArea
    readonly property alias pinchArea: pinchArea

    width: gameWindowSize.x
    height: gameWindowSize.y

    property point __velocity: Qt.point(0, 0)
    readonly property bool __inputEnabled: mouseAreaEnabled
                                           && (!objectIsFocused || allowZoomWithFocus)

    onZoomChanged: {
        var clamped = __clampedZoom(zoom)
        if (clamped !== zoom) {
            console.warn("Camera: zoom " + zoom + " is " + (isNaN(zoom) ? "not a number"
                         : "outside minZoom " + minZoom + " to maxZoom " + maxZoom)
                         + "; it becomes " + clamped)
            zoom = clamped
        } else
            __limitFreePosition()
    }
    onFreePositionChanged: __limitFreePosition()
    onLimitLeftChanged: __limitFreePosition()
    onLimitRightChanged: __limitFreePosition()
    onLimitTopChanged: __limitFreePosition()
    onLimitBottomChanged: __limitFreePosition()

    // The zoom within [minZoom, maxZoom]; a zoom that is not a number becomes 1.
    function __clampedZoom(value) {
        var clamped = isNaN(value) ? 1 : value
        if (minZoom <= maxZoom)
            clamped = Math.max(minZoom, Math.min(maxZoom, clamped))
        return clamped
    }

    function __defined(value) {
        return value !== undefined && value !== null
    }

    // The container position on one axis that holds the followed object's centre at the focus
    // offset without showing space beyond the limits.
    function __followPosition(centre, size, offset, low, high) {
        var position = -(centre * zoom - size * offset)
        if (__defined(low) && position > -(low * zoom))
            position = -(low * zoom)
        else if (__defined(high) && position < -(high * zoom - size))
            position = -(high * zoom - size)
        return position
    }

    function __containerX() {
        if (focusedObject)
            return __followPosition(focusedObject.x + focusedObject.width / 2, gameWindowSize.x,
                                    focusOffset.x, limitLeft, limitRight)
        return -freePosition.x + freeOffset.x
    }

    function __containerY() {
        if (focusedObject)
            return __followPosition(focusedObject.y + focusedObject.height / 2, gameWindowSize.y,
                                    focusOffset.y, limitTop, limitBottom)
        return -freePosition.y + freeOffset.y
    }

    // The free position clamped into the limits (a missing limit does not constrain).
    function __limited(value, low, high, size) {
        if (__defined(high) && value > high * zoom - size)
            value = high * zoom - size
        if (__defined(low) && value < low * zoom)
            value = low * zoom
        return value
    }

    function __limitFreePosition() {
        var x = __limited(freePosition.x, limitLeft, limitRight, gameWindowSize.x)
        var y = __limited(freePosition.y, limitTop, limitBottom, gameWindowSize.y)
        // A position that is not a number stays as it is (and is not written back forever).
        if ((x !== freePosition.x && !isNaN(x)) || (y !== freePosition.y && !isNaN(y)))
            freePosition = Qt.point(x, y)
    }

    function centerFreeCameraOn(x, y) {
        freePosition = Qt.point(x - (gameWindowSize.x - freeOffset.x) / 2,
                                y - (gameWindowSize.y - freeOffset.y) / 2)
    }

    // Zooms by the factor, keeping the target point (camera coordinates; default: the scene's
    // centre) under the pointer.
    function applyZoom(factor, target) {
        if (!(factor > 0) || (factor >= 1 / applyZoomThreshold && factor <= applyZoomThreshold))
            return
        if (factor < 1) {
            var horizontal = factor
            var vertical = factor
            if (__defined(limitLeft) && __defined(limitRight) && limitRight > limitLeft)
                horizontal = Math.max(factor, gameWindowSize.x / (limitRight - limitLeft) / zoom)
            if (__defined(limitTop) && __defined(limitBottom) && limitBottom > limitTop)
                vertical = Math.max(factor, gameWindowSize.y / (limitBottom - limitTop) / zoom)
            factor = Math.max(horizontal, vertical)
            if (factor === 1)
                return
        }
        var oldZoom = zoom
        var newZoom = __clampedZoom(oldZoom * factor)
        if (newZoom === oldZoom)
            return
        var f = newZoom / oldZoom
        var sceneWidth = gameWindowSize.x - freeOffset.x
        var sceneHeight = gameWindowSize.y - freeOffset.y
        var x = freePosition.x * f + sceneWidth * (f - 1) / 2
        var y = freePosition.y * f + sceneHeight * (f - 1) / 2
        if (target) {
            x += (target.x - freeOffset.x - sceneWidth / 2) * (f - 1)
            y += (target.y - freeOffset.y - sceneHeight / 2) * (f - 1)
        }
        zoom = newZoom
        freePosition = Qt.point(x, y)
        __limitFreePosition()
        console.log((f > 1 ? "Zooming in. New zoom: " : "Zooming out. New zoom: ") + zoom)
    }

    // The followed object's centre in camera coordinates, the zoom target while following.
    function __focusTarget(fallback) {
        if (!focusedObject)
            return fallback
        return Qt.point(entityContainer.x + (focusedObject.x + focusedObject.width / 2) * zoom,
                        entityContainer.y + (focusedObject.y + focusedObject.height / 2) * zoom)
    }

    function __coast() {
        var vx = Math.abs(__velocity.x) > freeVelocityThreshold
                ? __velocity.x * freeVelocityDecelerationFactor : 0
        var vy = Math.abs(__velocity.y) > freeVelocityThreshold
                ? __velocity.y * freeVelocityDecelerationFactor : 0
        __velocity = Qt.point(vx, vy)
        if (vx === 0 && vy === 0) {
            coastTimer.stop()
            return
        }
        freePosition = Qt.point(freePosition.x + vx, freePosition.y + vy)
    }

    Component.onCompleted: {
        if (!entityContainer)
            return
        entityContainer.transformOrigin = Item.TopLeft
        entityContainer.scale = Qt.binding(function () { return camera.zoom })
        entityContainer.x = Qt.binding(function () { return camera.__containerX() })
        entityContainer.y = Qt.binding(function () { return camera.__containerY() })
    }

    Timer {
        id: coastTimer
        interval: 20
        repeat: true
        onTriggered: camera.__coast()
    }

    PinchArea {
        id: pinchArea
        anchors.fill: parent
        enabled: camera.__inputEnabled
        property point __centre

        onPinchStarted: __centre = camera.__focusTarget(pinch.startCenter)
        onPinchUpdated: {
            if (pinch.previousScale > 0)
                camera.applyZoom(pinch.scale / pinch.previousScale, __centre)
        }

        MouseArea {
            id: mouseArea
            anchors.fill: parent
            enabled: camera.__inputEnabled
            property point __last

            onPressed: {
                __last = Qt.point(mouse.x, mouse.y)
                coastTimer.stop()
                camera.__velocity = Qt.point(0, 0)
            }
            onPositionChanged: {
                if (camera.focusedObject)
                    return
                var dx = mouse.x - __last.x
                var dy = mouse.y - __last.y
                __last = Qt.point(mouse.x, mouse.y)
                coastTimer.stop()
                camera.__velocity = Qt.point(camera.__velocity.x - dx / 5,
                                             camera.__velocity.y - dy / 5)
                camera.freePosition = Qt.point(camera.freePosition.x - dx,
                                               camera.freePosition.y - dy)
            }
            onReleased: {
                if (!camera.focusedObject)
                    coastTimer.start()
            }
            onWheel: {
                var steps = wheel.angleDelta.y / 120
                if (steps === 0)
                    return
                camera.applyZoom(Math.pow(1.05, steps),
                                 camera.__focusTarget(Qt.point(wheel.x, wheel.y)))
            }
        }
    }
}
