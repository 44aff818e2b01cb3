import QtQuick 2.12
import QtQuick.Window 2.12
import OrvixApps 1.0

// Lets the user drag a card (the parent by default) and fling it off to the left or right;
// a card let go nearer than `swipeOutThreshold` snaps back.
Item {
    id: swipeArea

    property Item target: parent
    property bool swipeActive: false
    property int swipeActiveDelay: 0
    property real swipeOutThreshold: Theme.dp(100)
    property real swipeOutDistance: Theme.app ? Theme.app.screenWidth : Screen.width
    property int swipeOutDuration: 200
    property real rotationFactor: 0.1
    property alias mouseArea: area

    // Whether the target is being dragged or animated by the swipe.
    readonly property bool __moving: (area.pressed && swipeActive) || snapBack.running
                                     || swipeOutAnimation.running
    property real __startX: 0
    property real __startY: 0
    property string __direction: ""

    signal swipedOut(var direction)
    signal swipeOutCompleted(var direction)

    anchors.fill: parent

    function swipeOut(direction) {
        if (direction !== "left" && direction !== "right") {
            console.warn("Invalid swipeOut direction, ignoring swipeOut")
            return
        }
        if (!target)
            return
        snapBack.stop()
        __direction = direction
        swipeOutAnimation.to = direction === "left" ? __startX - swipeOutDistance
                                                    : __startX + swipeOutDistance
        swipeOutAnimation.start()
        swipedOut(direction)
    }

    function __release() {
        activationDelay.stop()
        if (!swipeActive || !target)
            return
        swipeActive = false
        var distance = target.x - __startX
        if (distance > swipeOutThreshold)
            swipeOut("right")
        else if (distance < -swipeOutThreshold)
            swipeOut("left")
        else
            snapBack.start()
    }

    onTargetChanged: snapBack.stop()
    on__MovingChanged: {
        if (!target)
            return
        if (__moving)
            target.rotation = Qt.binding(function () {
                return swipeArea.target ? (swipeArea.target.x - swipeArea.__startX)
                                          * swipeArea.rotationFactor : 0
            })
        else
            target.rotation = (target.x - __startX) * rotationFactor
    }

    MouseArea {
        id: area
        anchors.fill: parent
        drag.target: swipeArea.swipeActive ? swipeArea.target : null
        drag.smoothed: false
        onPressed: {
            if (!swipeArea.target)
                return
            swipeArea.__startX = swipeArea.target.x
            swipeArea.__startY = swipeArea.target.y
            if (swipeArea.swipeActiveDelay > 0)
                activationDelay.restart()
            else
                swipeArea.swipeActive = true
        }
        onReleased: swipeArea.__release()
        onCanceled: swipeArea.__release()
    }

    Timer {
        id: activationDelay
        interval: swipeArea.swipeActiveDelay
        onTriggered: swipeArea.swipeActive = area.pressed
    }

    ParallelAnimation {
        id: snapBack
        NumberAnimation { target: swipeArea.target; property: "x"; to: swipeArea.__startX; duration: 250 }
        NumberAnimation { target: swipeArea.target; property: "y"; to: swipeArea.__startY; duration: 250 }
    }

    NumberAnimation {
        id: swipeOutAnimation
        target: swipeArea.target
        property: "x"
        duration: swipeArea.swipeOutDuration
        onFinished: swipeArea.swipeOutCompleted(swipeArea.__direction)
    }
}
