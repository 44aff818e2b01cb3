import QtQuick 2.12
import OrvixApps 1.0

// The touch ripple of the Android look: a faint background at the touch point with a circle
// that grows over it while the owning mouse area is pressed. Drawn on the Android theme only.
Item {
    id: effect

    property bool circularBackground: true
    property real radius: circularBackground && parent
                          ? 0.75 * Math.min(parent.width, parent.height) : 0
    property color backgroundColor: Qt.rgba(0, 0, 0, 0.05)
    property color fillColor: Qt.rgba(0, 0, 0, 0.05)
    property int duration: 500
    property var mouseArea: parent
    readonly property bool mousePressed: !!mouseArea
                                         && (mouseArea.pressed || !!mouseArea.overridePressedState)
    property point touchPoint: !mouseArea ? Qt.point(width / 2, height / 2)
                               : circularBackground ? Qt.point(mouseArea.mouseX, mouseArea.mouseY)
                                                    : Qt.point(mouseArea.width / 2, mouseArea.height / 2)
    property bool fixedPosition: true

    // Whether the circle is growing or the effect is fading out.
    readonly property bool __growing: grow.running
    readonly property bool __animating: grow.running || fadeOut.running
    property bool __cancelledThisPress: false

    width: circularBackground ? 2 * radius : (parent ? parent.width : 0)
    height: circularBackground ? 2 * radius : (parent ? parent.height : 0)
    readonly property bool __shown: Theme.isAndroid && (mousePressed || __animating)
    visible: __shown

    onMousePressedChanged: {
        if (!mousePressed)
            return
        __cancelledThisPress = false
        fadeOut.stop()
        opacity = 1
        if (!grow.running)
            fill.size = 0
        if (fixedPosition) {
            x = touchPoint.x - width / 2
            y = touchPoint.y - height / 2
        } else {
            x = Qt.binding(function () { return effect.touchPoint.x - effect.width / 2 })
            y = Qt.binding(function () { return effect.touchPoint.y - effect.height / 2 })
        }
    }

    // Grows the circle from the point (in the mouse area's coordinates; the centre when not
    // given) to the full size over `duration`, or from its current size for the rest of it.
    function startEffect(pointX, pointY) {
        if (!Theme.isAndroid)
            return
        var wasGrowing = grow.running
        grow.stop()
        fadeOut.stop()
        opacity = 1
        var maximum = __maximumSize()
        var minimum = maximum / 10
        var time = duration
        if (!wasGrowing) {
            fill.size = minimum
            if (pointX === undefined || pointY === undefined || !mouseArea) {
                fill.centerX = width / 2
                fill.centerY = height / 2
            } else {
                var point = mapFromItem(mouseArea, pointX, pointY)
                fill.centerX = point.x
                fill.centerY = point.y
            }
        } else if (maximum > minimum) {
            var covered = Math.min(1, Math.max(0, (fill.size - minimum) / (maximum - minimum)))
            time = duration * (1 - covered)
        }
        growSize.to = maximum
        growX.to = width / 2
        growY.to = height / 2
        growSize.duration = growX.duration = growY.duration = Math.max(0, time)
        grow.start()
    }

    function stopEffect() {
        grow.stop()
        if (visible)
            fadeOut.start()
    }

    // Stops the effect and cancels the owning area's press, once per press, so that no click
    // follows it. The press ends at once: a release during the fade-out must not click either.
    function stopEffectAndCancel() {
        if (__cancelledThisPress)
            return
        __cancelledThisPress = true
        stopEffect()
        if (!mouseArea)
            return
        if (mouseArea.__hiddenForCancel !== undefined)
            mouseArea.__hiddenForCancel = true
        else
            mouseArea.visible = false
        cancelTimer.restart()
    }

    function __maximumSize() {
        var side = Math.max(width, height)
        return circularBackground ? side : side * 1.25
    }

    Rectangle {
        id: background
        anchors.fill: parent
        radius: effect.circularBackground ? width / 2 : effect.radius
        color: effect.backgroundColor

        Rectangle {
            id: fill
            property real size: 0
            property real centerX: 0
            property real centerY: 0
            x: centerX - size / 2
            y: centerY - size / 2
            width: size
            height: size
            radius: size / 2
            color: effect.fillColor
        }
    }

    ParallelAnimation {
        id: grow
        NumberAnimation { id: growSize; target: fill; property: "size" }
        NumberAnimation { id: growX; target: fill; property: "centerX" }
        NumberAnimation { id: growY; target: fill; property: "centerY" }
        onFinished: {
            if (!effect.mousePressed)
                effect.stopEffect()
        }
    }

    NumberAnimation {
        id: fadeOut
        target: effect
        property: "opacity"
        to: 0
        duration: 100
        onFinished: fill.size = 0
    }

    Timer {
        id: cancelTimer
        interval: 100
        onTriggered: {
            if (!effect.mouseArea)
                return
            if (effect.mouseArea.__hiddenForCancel !== undefined)
                effect.mouseArea.__hiddenForCancel = false
            else
                effect.mouseArea.visible = true
        }
    }
}
