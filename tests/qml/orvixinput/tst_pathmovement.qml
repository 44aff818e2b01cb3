import QtQuick 2.12
import QtTest 1.12
import Zento 3.0

// Path movement of an entity along its waypoints.
Item {
    id: root
    width: 300
    height: 300

    Component {
        id: entityComponent
        Item {
            property alias movement: movement
            width: 10
            height: 10
            PathMovement {
                id: movement
                waypoints: [Qt.point(0, 0), Qt.point(100, 0), Qt.point(100, 100)]
            }
        }
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }

    TestCase {
        name: "PathMovement"
        when: windowShown

        function spy(target, signalName) {
            return createTemporaryObject(spyComponent, root,
                                         { target: target, signalName: signalName })
        }

        function test_duration_data() {
            var corner = [Qt.point(0, 0), Qt.point(100, 0), Qt.point(100, 100)]
            return [
                { tag: "three waypoints", waypoints: corner, loops: 1, velocity: 100,
                  duration: 2000 },
                { tag: "faster", waypoints: corner, loops: 1, velocity: 200, duration: 1000 },
                { tag: "looping adds the way back", waypoints: corner, loops: -2,
                  velocity: 100, duration: 2000 + 1000 * Math.SQRT2 },
                { tag: "plain objects", waypoints: [{ x: 0, y: 0 }, { x: 30, y: 40 }],
                  loops: 1, velocity: 100, duration: 500 },
            ]
        }

        function test_duration(data) {
            var entity = createTemporaryObject(entityComponent, root)
            entity.movement.running = false
            entity.movement.loops = data.loops
            entity.movement.velocity = data.velocity
            entity.movement.waypoints = data.waypoints
            fuzzyCompare(entity.movement.completePathAnimationDuration, data.duration, 0.01)
            compare(entity.x, data.waypoints[0].x)
            compare(entity.y, data.waypoints[0].y)
        }

        function test_walksThePath() {
            var entity = createTemporaryObject(entityComponent, root, { x: 50, y: 70 })
            var movement = entity.movement
            // Placed on the first waypoint and moving.
            compare(Qt.point(entity.x, entity.y), Qt.point(0, 0))
            verify(movement.running)
            var reached = spy(movement, "waypointReached")
            var completed = spy(movement, "pathCompleted")
            var positions = []
            movement.waypointReached.connect(function (index) {
                positions.push(Qt.point(entity.x, entity.y))
            })
            tryCompare(completed, "count", 1, 20000)
            compare(reached.count, 2)
            compare(reached.signalArguments[0][0], 1)
            compare(reached.signalArguments[1][0], 2)
            compare(positions[0], Qt.point(100, 0))
            compare(positions[1], Qt.point(100, 100))
            compare(movement.currentWaypointIndex, 2)
            verify(!movement.running)
            tryCompare(entity, "rotation", 90)
        }

        function test_loopsEndOnTheLastWaypoint() {
            var entity = createTemporaryObject(entityComponent, root)
            var movement = entity.movement
            movement.running = false
            movement.velocity = 2000
            movement.loops = 2
            movement.waypoints = [Qt.point(0, 0), Qt.point(100, 0), Qt.point(100, 100)]
            var reached = spy(movement, "waypointReached")
            var completed = spy(movement, "pathCompleted")
            movement.start()
            tryCompare(completed, "count", 1)
            var indexes = reached.signalArguments.map(function (args) { return args[0] })
            compare(indexes, [1, 2, 0, 1, 2])
            compare(Qt.point(entity.x, entity.y), Qt.point(100, 100))
        }

        function test_stopKeepsTheWaypoint() {
            var entity = createTemporaryObject(entityComponent, root)
            var movement = entity.movement
            tryVerify(function () { return entity.x > 10 })
            movement.stop()
            var x = entity.x
            wait(50)
            compare(entity.x, x)
            compare(movement.currentWaypointIndex, 0)
            var reached = spy(movement, "waypointReached")
            var positions = []
            movement.waypointReached.connect(function (index) {
                positions.push(Qt.point(entity.x, entity.y))
            })
            movement.start()
            tryCompare(reached, "count", 1)
            compare(reached.signalArguments[0][0], 1)
            compare(positions[0], Qt.point(100, 0))
        }

        function test_pausedHolds() {
            var entity = createTemporaryObject(entityComponent, root)
            var movement = entity.movement
            tryVerify(function () { return entity.x > 10 })
            movement.paused = true
            var x = entity.x
            wait(50)
            compare(entity.x, x)
            movement.paused = false
            tryVerify(function () { return entity.x > x })
        }

        function test_reset() {
            var entity = createTemporaryObject(entityComponent, root)
            var movement = entity.movement
            tryVerify(function () { return entity.x > 10 })
            movement.reset()
            verify(!movement.running)
            compare(movement.currentWaypointIndex, 0)
            compare(Qt.point(entity.x, entity.y), Qt.point(0, 0))
        }

        // Waypoints that are not a list are refused with a warning; the path stays.
        function test_waypointsNotAList_data() {
            return [
                { tag: "a string", value: "0,0 100,0" },
                { tag: "a 1 MB string", value: new Array(1024 * 1024 + 1).join("x") },
                { tag: "an object", value: { x: 5, y: 5 } },
                { tag: "a number", value: 3 },
            ]
        }

        function test_waypointsNotAList(data) {
            var entity = createTemporaryObject(entityComponent, root)
            var movement = entity.movement
            var duration = movement.completePathAnimationDuration
            verify(duration > 0)
            ignoreWarning(new RegExp("PathMovement: waypoints must be a list of points, not "
                                     + typeof data.value + "; the waypoints stay as they were"))
            movement.waypoints = data.value
            compare(movement.waypoints.length, 3)
            compare(movement.waypoints[1], Qt.point(100, 0))
            compare(movement.completePathAnimationDuration, duration)
        }

        function test_noWaypointsWarns() {
            var entity = createTemporaryObject(entityComponent, root)
            ignoreWarning("WARNING: PathMovementFast: no waypoints were defined - thus no animation can be started!")
            entity.movement.waypoints = []
            verify(!entity.movement.running)
            ignoreWarning("WARNING: PathMovementFast: no waypoints were defined, and reset() is called - thus no animation can be started!")
            entity.movement.reset()
        }
    }
}
