import QtQuick 2.12
import OrvixApps 1.0
import "../utils" as Utils

// A thin bar at the right edge of a flickable, shown while it scrolls. Its length is taken when
// scrolling starts; it follows the visible area only in the direction the content moves.
Item {
    id: indicator

    property Flickable flickable: parent && parent.contentY !== undefined ? parent : null
    property real minHeight: Theme.isAndroid ? Theme.dp(16) : Theme.dp(32)
    property real verticalOffset: Theme.dp(2)

    readonly property real __barWidth: Theme.isAndroid ? Theme.dp(4) : Theme.dp(3)
    readonly property bool __scrollable: !!flickable && flickable.contentHeight > flickable.height
    readonly property bool __active: __scrollable && velocity.currentVelocity !== 0
    readonly property real __top: flickable ? flickable.originY - flickable.topMargin : 0
    readonly property real __bottom: flickable ? flickable.originY + flickable.contentHeight
                                                 + flickable.bottomMargin - flickable.height : 0
    readonly property real __overscroll: !flickable ? 0
                                         : flickable.contentY < __top ? __top - flickable.contentY
                                         : flickable.contentY > __bottom ? flickable.contentY - __bottom : 0
    readonly property real __track: flickable ? flickable.height - 2 * verticalOffset : 0
    property real __length: minHeight

    function __startLength() {
        if (!flickable)
            return
        var ratio = flickable.visibleArea.heightRatio
        lengthAnimation.to = Math.max(minHeight, ratio * flickable.height - Theme.dp(4), 2 * __barWidth)
        lengthAnimation.restart()
    }

    // A change of the bar's own length places it anew; scrolling only moves it onwards.
    function __follow(force) {
        if (!flickable)
            return
        var length = bar.height
        var range = __bottom - __top
        var progress = range > 0 ? Math.min(1, Math.max(0, (flickable.contentY - __top) / range)) : 0
        var target = verticalOffset + progress * Math.max(0, __track - length)
        var speed = velocity.currentVelocity
        if (force || !__active || (speed > 0 && target > bar.y) || (speed < 0 && target < bar.y))
            bar.y = target
    }

    x: !flickable ? 0 : (parent === flickable ? 0 : flickable.x) + flickable.width - width - Theme.dp(2)
    y: !flickable || parent === flickable ? 0 : flickable.y
    width: __barWidth
    height: flickable ? flickable.height : 0
    opacity: 0

    on__ActiveChanged: {
        if (__active) {
            fadeOut.stop()
            opacity = 1
            __startLength()
        } else {
            fadeOut.restart()
        }
    }

    Connections {
        target: indicator.flickable
        function onContentYChanged() { indicator.__follow() }
        function onHeightChanged() { indicator.__follow(true) }
    }

    Utils.VelocityMeasurement {
        id: velocity
        target: indicator.flickable
        property: "contentY"
    }

    Rectangle {
        id: bar
        objectName: "_ScrollIndicatorBar"
        width: indicator.__barWidth
        height: Math.max(2 * indicator.__barWidth,
                         indicator.__length * Math.max(0, 1 - indicator.__overscroll / Theme.dp(50)))
        radius: Theme.isAndroid ? 0 : width / 2
        color: Theme.scrollbarColor
        onHeightChanged: indicator.__follow(true)
    }

    NumberAnimation {
        id: lengthAnimation
        target: indicator
        property: "__length"
        duration: 250
    }

    SequentialAnimation {
        id: fadeOut
        PauseAnimation { duration: 250 }
        NumberAnimation { target: indicator; property: "opacity"; to: 0; duration: 250 }
    }
}
