import QtQuick 2.12
import OrvixApps 1.0
import "../utils" as Utils

// The iOS back gesture of a page: a drag that starts near the page's left edge slides the page
// away and pops it, or slides it back when released too early or vetoed.
MouseArea {
    id: gesture

    property Item page: null
    readonly property var stack: page ? page.navigationStack : null
    readonly property bool possible: Theme.isIos && !!stack && page.canNavigateBack
                                     && page.backNavigationEnabled && page.backSwipeEnabled
    readonly property real progress: page && page.width > 0 ? Math.max(0, Math.min(1, page.x / page.width)) : 0
    property Item __lowerPage: null

    enabled: possible && !cancelAnimation.running && !stack.transitioning && page.isCurrentStackPage
             && !(page.isLeftCol && stack.splitViewActive)
    drag.target: enabled ? page : null
    drag.axis: Drag.XAxis
    drag.minimumX: 0
    drag.maximumX: page ? page.width - 1 : 0

    onPressed: {
        if (mouse.x > Theme.dp(72))
            mouse.accepted = false
    }

    drag.onActiveChanged: {
        if (!drag.active)
            return
        var lower = stack.getPage(page.depth - 1)
        __lowerPage = lower
        stack.__setPreviousPage(lower)
        if (!lower)
            return
        lower.x = Qt.binding(function () { return (page.x - page.width) / 2 })
        lower.transitionFactor = Qt.binding(function () { return gesture.progress })
    }

    onReleased: __finish()
    onCanceled: __finish()

    function __finish() {
        var lower = __lowerPage
        if (!lower)
            return
        var toWidth = velocity.timeUntil(page.width)
        var toZero = velocity.timeUntil(0)
        var flickRight = toWidth > 0 && toWidth < 0.5
        var flickBack = toZero > 0 && toZero < 0.5
        if (flickRight || (!flickBack && page.x > 0.25 * page.width)) {
            var event = { accepted: true }
            page.willPop(event)
            if (event.accepted) {
                __lowerPage = null
                page.transitionFactor = lower.transitionFactor - 1
                lower.transitionFactor = 0
                lower.x = lower.x
                stack.__pop(undefined, true)
                return
            }
        }
        cancelAnimation.to = 0
        cancelAnimation.duration = Math.abs(page.x / page.width) * Theme.stackViewTransitionDuration * 0.5
        cancelAnimation.start()
    }

    // Measures the finger only: the stack's own transitions move the page too, and the page
    // below is put back in one step when a push ends; neither is a flick.
    Utils.VelocityMeasurement {
        id: velocity
        target: gesture.page
        property: "x"
        enabled: gesture.pressed
    }

    NumberAnimation {
        id: cancelAnimation
        target: gesture.page
        property: "x"
        onStopped: {
            var lower = gesture.__lowerPage
            gesture.__lowerPage = null
            if (!lower)
                return
            lower.transitionFactor = 0
            if (lower.__resetX)
                lower.__resetX()
            else
                lower.x = 0
        }
    }

    Rectangle {
        x: -width
        width: Theme.dp(10)
        height: parent.height
        visible: gesture.possible && gesture.page.x > 0
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.25 * gesture.progress) }
        }
    }
}
