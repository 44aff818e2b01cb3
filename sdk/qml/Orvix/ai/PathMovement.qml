import QtQuick 2.12
import "../core"

// Moves its entity along the waypoints at a constant velocity, turning it to face each
// segment, and reports every waypoint reached and the end of the path.
ComponentBase {
    id: pathMovement

    property real velocity: 100
    readonly property alias completePathAnimationDuration: internal.completeDuration
    property var waypoints: []
    property int rotationAnimationDuration: 200
    property bool rotationAnimationEnabled: true
    property bool running: true
    property bool paused: false
    property int loops: 1
    property bool posAnimationEnabled: true
    readonly property alias currentWaypointIndex: internal.index

    signal pathCompleted
    signal waypointReached(int waypointIndex)

    function start() {
        running = true
    }

    function stop() {
        running = false
    }

    function reset() {
        running = false
        internal.stopAnimations()
        internal.index = 0
        internal.loopCount = 0
        if (!internal.hasWaypoints()) {
            console.warn("WARNING: PathMovementFast: no waypoints were defined, and reset() is called - thus no animation can be started!")
            return
        }
        internal.placeOnWaypoint(0)
    }

    onWaypointsChanged: {
        // A list of points; a string would be walked character by character.
        if (waypoints !== undefined && waypoints !== null && !Array.isArray(waypoints)) {
            console.warn("PathMovement: waypoints must be a list of points, not "
                         + typeof waypoints + "; the waypoints stay as they were")
            waypoints = internal.waypoints
            return
        }
        internal.waypoints = waypoints
        if (internal.completed)
            internal.setUp()
    }
    onRunningChanged: {
        if (!internal.completed)
            return
        if (running)
            internal.startSegment()
        else
            internal.stopAnimations()
    }
    Component.onCompleted: {
        internal.completed = true
        internal.setUp()
    }

    QtObject {
        id: internal

        property bool completed: false
        property var waypoints: [] // the last list taken
        property int index: 0
        property int loopCount: 0
        property real completeDuration: 0
        // Per segment i (from waypoint i to the next): its heading in degrees.
        property var headings: []
        // The position the animations drive; copied to the entity while posAnimationEnabled.
        property real x: 0
        property real y: 0

        onXChanged: if (pathMovement.posAnimationEnabled && pathMovement.owningEntity) pathMovement.owningEntity.x = x
        onYChanged: if (pathMovement.posAnimationEnabled && pathMovement.owningEntity) pathMovement.owningEntity.y = y

        function hasWaypoints() {
            return pathMovement.waypoints && pathMovement.waypoints.length > 0
        }

        function point(i) {
            var waypoint = pathMovement.waypoints[i]
            return Qt.point(Number(waypoint.x) || 0, Number(waypoint.y) || 0)
        }

        function last() {
            return pathMovement.waypoints.length - 1
        }

        // The waypoint that segment i leads to, or -1 when the path has no such segment.
        function segmentTarget(i) {
            if (i < last())
                return i + 1
            return pathMovement.loops !== 1 && last() > 0 ? 0 : -1
        }

        function setUp() {
            stopAnimations()
            index = 0
            loopCount = 0
            if (!hasWaypoints()) {
                console.warn("WARNING: PathMovementFast: no waypoints were defined - thus no animation can be started!")
                completeDuration = 0
                pathMovement.running = false
                return
            }
            var total = 0
            var segmentHeadings = []
            for (var i = 0; i <= last(); ++i) {
                var target = segmentTarget(i)
                if (target < 0)
                    break
                var from = point(i), to = point(target)
                var dx = to.x - from.x, dy = to.y - from.y
                total += 1000 * Math.sqrt(dx * dx + dy * dy) / pathMovement.velocity
                segmentHeadings.push(Math.atan2(dy, dx) * 180 / Math.PI)
            }
            headings = segmentHeadings
            completeDuration = total
            placeOnWaypoint(0)
            if (pathMovement.running)
                startSegment()
        }

        function placeOnWaypoint(i) {
            var p = point(i)
            x = p.x
            y = p.y
            if (pathMovement.posAnimationEnabled && pathMovement.owningEntity) {
                pathMovement.owningEntity.x = p.x
                pathMovement.owningEntity.y = p.y
            }
        }

        function stopAnimations() {
            positionAnimation.stop()
            rotationAnimation.stop()
        }

        // Starts the animations of the current segment from where the entity is; a path run
        // to its end starts over from its first waypoint.
        function startSegment() {
            if (!hasWaypoints())
                return
            var target = segmentTarget(index)
            if (target < 0) {
                if (index !== last() || last() === 0)
                    return
                index = 0
                loopCount = 0
                placeOnWaypoint(0)
                target = segmentTarget(0)
            }
            var to = point(target)
            var dx = to.x - x, dy = to.y - y
            var duration = 1000 * Math.sqrt(dx * dx + dy * dy) / pathMovement.velocity
            stopAnimations()
            xAnimation.to = to.x
            yAnimation.to = to.y
            xAnimation.duration = duration
            yAnimation.duration = duration
            positionAnimation.start()
            if (pathMovement.rotationAnimationEnabled && pathMovement.owningEntity) {
                rotationAnimation.to = headings[index]
                rotationAnimation.start()
            }
        }

        function segmentEnded() {
            if (!pathMovement.running)
                return
            if (!hasWaypoints()) {
                console.warn("WARNING: PathMovementFast: no waypoints were defined, and increaseWaypointIndex is called - thus no animation can be started!")
                return
            }
            var next = index + 1
            if (next === last()) {
                ++loopCount
                if (pathMovement.loops !== -2 && loopCount >= pathMovement.loops) {
                    index = next
                    pathMovement.waypointReached(index)
                    pathMovement.running = false
                    pathMovement.pathCompleted()
                    return
                }
            }
            if (next > last())
                next = 0
            index = next
            pathMovement.waypointReached(index)
            startSegment()
        }
    }

    ParallelAnimation {
        id: positionAnimation
        paused: running && pathMovement.paused
        onFinished: internal.segmentEnded()
        NumberAnimation {
            id: xAnimation
            target: internal
            property: "x"
        }
        NumberAnimation {
            id: yAnimation
            target: internal
            property: "y"
        }
    }

    RotationAnimation {
        id: rotationAnimation
        target: pathMovement.owningEntity
        property: "rotation"
        direction: RotationAnimation.Shortest
        duration: pathMovement.rotationAnimationDuration
        paused: running && pathMovement.paused
    }
}
