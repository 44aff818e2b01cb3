import QtQuick 2.12

// An on-screen joystick: dragging the thumb away from the centre of the background gives
// controllerXPosition and controllerYPosition between -1 and 1 (up is positive).
Image {
    id: joystick

    property url backgroundImageSource: "joystick_background.png"
    property url thumbSource: "joystick_thumb.png"
    property real joystickRadius: 50
    property real thumbRadius: joystickRadius / 2
    property real controllerXPosition: 0
    property real controllerYPosition: 0
    readonly property alias pressed: touchArea.pressed

    // The thumb's offset from the centre, in pixels.
    property point __thumbOffset: Qt.point(0, 0)

    source: backgroundImageSource
    width: 2 * joystickRadius
    height: 2 * joystickRadius

    function __follow(touchPoints) {
        if (!touchPoints || touchPoints.length === 0)
            return
        var dx = touchPoints[0].x - width / 2
        var dy = touchPoints[0].y - height / 2
        var length = Math.sqrt(dx * dx + dy * dy)
        if (length > joystickRadius) {
            dx *= joystickRadius / length
            dy *= joystickRadius / length
            length = joystickRadius
        }
        controllerXPosition = joystickRadius > 0 ? dx / joystickRadius : 0
        controllerYPosition = joystickRadius > 0 ? -dy / joystickRadius : 0
        var thumbReach = Math.max(0, joystickRadius - thumbRadius)
        var thumbScale = length > thumbReach ? thumbReach / length : 1
        __thumbOffset = Qt.point(dx * thumbScale, dy * thumbScale)
    }

    function __release() {
        controllerXPosition = 0
        controllerYPosition = 0
        __thumbOffset = Qt.point(0, 0)
    }

    Image {
        id: thumb
        source: joystick.thumbSource
        width: 2 * joystick.thumbRadius
        height: 2 * joystick.thumbRadius
        x: (joystick.width - width) / 2 + joystick.__thumbOffset.x
        y: (joystick.height - height) / 2 + joystick.__thumbOffset.y
    }

    MultiPointTouchArea {
        id: touchArea
        property bool pressed: false
        anchors.fill: parent
        maximumTouchPoints: 1
        onPressed: {
            pressed = true
            joystick.__follow(touchPoints)
        }
        onUpdated: joystick.__follow(touchPoints)
        onReleased: {
            pressed = false
            joystick.__release()
        }
        onCanceled: {
            pressed = false
            joystick.__release()
        }
    }
}
