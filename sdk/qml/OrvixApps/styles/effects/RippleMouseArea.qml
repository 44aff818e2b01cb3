import QtQuick 2.12
import OrvixApps 1.0

// A mouse area with the touch ripple: slow while held, fast on release, cancelled when the
// finger wanders off; on desktop a hover highlight.
MouseArea {
    id: area

    property bool rippleEffectEnabled: true
    property bool hoverEffectEnabled: Theme.isDesktop
    property int pressedDuration: Math.max(effect.width, effect.height)
    property int clickedDuration: 150
    property bool centerAnimation: false
    property bool cancelOnMouseMove: true
    property bool overridePressedState: false
    property alias touchPoint: effect.touchPoint
    property alias fixedPosition: effect.fixedPosition
    property alias radius: effect.radius
    property alias circularBackground: effect.circularBackground
    property alias backgroundColor: effect.backgroundColor
    property alias fillColor: effect.fillColor
    property real hoverEffectRadius: effect.circularBackground ? effect.radius : 0

    // Set by the effect while a press is being cancelled.
    property bool __hiddenForCancel: false
    property point __pressPoint
    // Whether the window's hover tracking brought the pointer here. A mouse area is also marked
    // as hovered when it is shown or enabled under the last known pointer position (even where
    // it is covered or clipped away), which the window does not track: no leave ever ends that
    // mark. The window's hover events come with a position; such a mark comes without one.
    property bool __pointerOver: false

    hoverEnabled: Theme.isDesktop
    cursorShape: Theme.isDesktop && enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
    visible: enabled && !__hiddenForCancel
    clip: effect.radius <= 0

    onPressed: {
        __pressPoint = Qt.point(mouse.x, mouse.y)
        slowStart.restart()
    }

    onReleased: __start(clickedDuration, mouse.x, mouse.y)

    onPositionChanged: {
        __pointerOver = containsMouse
        if (pressed && cancelOnMouseMove
                && Math.abs(mouse.x - __pressPoint.x) + Math.abs(mouse.y - __pressPoint.y) > Theme.dp(100))
            effect.stopEffectAndCancel()
    }

    onOverridePressedStateChanged: {
        if (overridePressedState && !effect.__growing)
            __start(clickedDuration)
    }

    onContainsMouseChanged: {
        if (!containsMouse)
            __pointerOver = false
    }
    onEnabledChanged: {
        if (!enabled)
            __pointerOver = false
    }
    onVisibleChanged: {
        if (!visible)
            __pointerOver = false
    }

    onCanceled: __pressEnded()
    onPressedChanged: {
        if (!pressed)
            __pressEnded()
    }

    function __pressEnded() {
        if (pressed || overridePressedState)
            return
        slowStart.stop()
        if (!effect.__growing)
            effect.stopEffect()
    }

    function __start(duration, pointX, pointY) {
        if (!rippleEffectEnabled)
            return
        effect.duration = duration
        if (centerAnimation || pointX === undefined)
            effect.startEffect()
        else
            effect.startEffect(pointX, pointY)
    }

    Rectangle {
        id: hoverHighlight
        objectName: "_RippleHoverHighlight"
        readonly property bool shown: area.hoverEffectEnabled && area.enabled && area.containsMouse
                                      && area.__pointerOver
        x: effect.circularBackground ? (area.width - width) / 2 : 0
        y: effect.circularBackground ? (area.height - height) / 2 : 0
        width: effect.circularBackground ? 2 * area.hoverEffectRadius : area.width
        height: effect.circularBackground ? 2 * area.hoverEffectRadius : area.height
        radius: effect.circularBackground ? width / 2 : area.hoverEffectRadius
        color: effect.backgroundColor
        opacity: shown ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 150 } }
    }

    RippleEffect {
        id: effect
        visible: area.rippleEffectEnabled && __shown
    }

    Timer {
        id: slowStart
        interval: 250
        onTriggered: {
            if (area.pressed)
                area.__start(area.pressedDuration, area.mouseX, area.mouseY)
        }
    }
}
