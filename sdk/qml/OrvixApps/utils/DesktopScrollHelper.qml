import QtQuick 2.12
import OrvixApps 1.0

// Mouse-wheel scrolling for a flickable on desktop platforms: the flickable no longer drags
// with the mouse, and each wheel notch scrolls three lines of 20 pixels.
Item {
    id: helper

    property Flickable flickable: null

    readonly property real __linePixels: 20
    readonly property int __linesPerNotch: 3

    function scrollDown() {
        __scrollBy(-__linePixels * __linesPerNotch)
    }

    function scrollUp() {
        __scrollBy(__linePixels * __linesPerNotch)
    }

    function __setUp() {
        if (!flickable || !Theme.isDesktop)
            return
        flickable.interactive = false
        flickable.maximumFlickVelocity = 100000
        flickable.boundsBehavior = Flickable.StopAtBounds
    }

    function __onWheel(wheel) {
        if (!flickable || flickable.contentHeight <= flickable.height)
            return
        var pixels
        if (wheel.angleDelta.x !== 0 || wheel.angleDelta.y !== 0)
            pixels = wheel.angleDelta.y / 8 / 15 * __linePixels * __linesPerNotch
        else if (wheel.pixelDelta.x !== 0 || wheel.pixelDelta.y !== 0)
            pixels = wheel.pixelDelta.y
        else
            return
        __scrollBy(pixels)
    }

    function __scrollBy(pixels) {
        if (!flickable)
            return
        // The list's own start: a view's origin already lies above its header, so the wheel
        // reaches the header as a drag does.
        var minY = flickable.originY + flickable.topMargin
        // The end: the last row at the bottom of the view, but never above the first row (a
        // list that its header makes only a little longer than the view stops with its header
        // scrolled away).
        var header = flickable.headerItem ? flickable.headerItem.height : 0
        var maxY = Math.max(minY + header, flickable.contentHeight + flickable.bottomMargin
                            + flickable.originY - flickable.height)
        var target = Math.max(minY, Math.min(maxY, flickable.contentY - pixels))
        // A flick without speed shows the scroll indicator until the wheel rests.
        flickable.flick(0, 0)
        flickable.contentY = target
        restTimer.restart()
    }

    onFlickableChanged: __setUp()
    Component.onCompleted: __setUp()

    MouseArea {
        parent: Theme.isDesktop ? helper.flickable : null
        anchors.fill: parent
        z: -1
        acceptedButtons: Qt.NoButton
        onWheel: helper.__onWheel(wheel)
    }

    Timer {
        id: restTimer
        interval: 500
        onTriggered: {
            if (helper.flickable)
                helper.flickable.cancelFlick()
        }
    }
}
