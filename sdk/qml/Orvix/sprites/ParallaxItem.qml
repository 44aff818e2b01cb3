import QtQuick 2.12

// Moves against its target's movement so that on screen it moves at the ratio of the target's
// speed: with ratio 0.5 a layer inside a scrolling container moves at half its speed.
Item {
    id: item

    property Item parallaxPositionTarget: parent
    property point ratio: Qt.point(1.0, 1.0)

    property real __lastX: parallaxPositionTarget ? parallaxPositionTarget.x : 0
    property real __lastY: parallaxPositionTarget ? parallaxPositionTarget.y : 0

    onParallaxPositionTargetChanged: {
        __lastX = parallaxPositionTarget ? parallaxPositionTarget.x : 0
        __lastY = parallaxPositionTarget ? parallaxPositionTarget.y : 0
    }

    Connections {
        target: item.parallaxPositionTarget
        function onXChanged() {
            var x = item.parallaxPositionTarget.x
            item.x -= (x - item.__lastX) * (1 - item.ratio.x)
            item.__lastX = x
        }
        function onYChanged() {
            var y = item.parallaxPositionTarget.y
            item.y -= (y - item.__lastY) * (1 - item.ratio.y)
            item.__lastY = y
        }
    }
}
