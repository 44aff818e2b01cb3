import QtQuick 2.12
import QtTest 1.12
import Zento 3.0

// The camera's follow and free positions, limits and zoom, and its pointer input.
Item {
    id: root
    width: 480
    height: 320

    Item {
        id: container
        Rectangle {
            id: player
            width: 20
            height: 40
            color: "red"
        }
    }

    Camera {
        id: camera
        gameWindowSize: Qt.point(480, 320)
        entityContainer: container
    }

    TestCase {
        name: "Camera"
        when: windowShown

        function cleanup() {
            camera.focusedObject = null
            camera.limitLeft = undefined
            camera.limitRight = undefined
            camera.limitTop = undefined
            camera.limitBottom = undefined
            camera.zoom = 1
            camera.freePosition = Qt.point(0, 0)
            camera.freeOffset = Qt.point(0, 0)
            camera.focusOffset = Qt.point(0.5, 0.5)
            camera.allowZoomWithFocus = false
        }

        function limits(data) {
            camera.limitLeft = data.left
            camera.limitRight = data.right
            camera.limitTop = data.top
            camera.limitBottom = data.bottom
        }

        // The container's position while following the player, as a table.
        function test_follow_data() {
            return [
                { tag: "centred", px: 500, py: 300, zoom: 1, x: -270, y: -160 },
                { tag: "zoom 2", px: 500, py: 300, zoom: 2, x: -780, y: -480 },
                { tag: "left limit 0", px: 10, py: 300, left: 0, zoom: 1, x: 0, y: -160 },
                { tag: "right limit 1000", px: 990, py: 300, right: 1000, zoom: 1, x: -520, y: -160 },
                { tag: "right limit, zoom 2", px: 990, py: 300, right: 1000, zoom: 2, x: -1520, y: -480 },
                { tag: "top limit -100", px: 500, py: -80, top: -100, zoom: 1, x: -270, y: 100 },
                { tag: "bottom limit 400", px: 500, py: 390, bottom: 400, zoom: 1, x: -270, y: -80 },
                { tag: "inside limits", px: 500, py: 300, left: 0, right: 1000, top: 0, bottom: 600, zoom: 1, x: -270, y: -160 },
                { tag: "focus offset", px: 500, py: 300, zoom: 1, fx: 0.25, fy: 0.75, x: -390, y: -80 },
            ]
        }

        function test_follow(data) {
            limits(data)
            camera.focusOffset = Qt.point(data.fx || 0.5, data.fy || 0.5)
            player.x = data.px
            player.y = data.py
            camera.zoom = data.zoom
            camera.focusedObject = player
            verify(camera.objectIsFocused)
            compare(container.scale, data.zoom)
            compare(container.x, data.x)
            compare(container.y, data.y)
        }

        // The free position is kept within the limits, at the zoom.
        function test_free_data() {
            return [
                { tag: "no limits", position: Qt.point(-50, 70), zoom: 1, expected: Qt.point(-50, 70) },
                { tag: "left", position: Qt.point(-50, 0), left: 0, zoom: 1, expected: Qt.point(0, 0) },
                { tag: "right", position: Qt.point(900, 0), right: 1000, zoom: 1, expected: Qt.point(520, 0) },
                { tag: "right at zoom 2", position: Qt.point(1800, 0), right: 1000, zoom: 2, expected: Qt.point(1520, 0) },
                { tag: "top and bottom", position: Qt.point(0, 500), top: 0, bottom: 600, zoom: 1, expected: Qt.point(0, 280) },
                { tag: "left at zoom 2", position: Qt.point(150, 0), left: 100, zoom: 2, expected: Qt.point(200, 0) },
            ]
        }

        function test_free(data) {
            camera.zoom = data.zoom
            limits(data)
            camera.freePosition = data.position
            compare(camera.freePosition, data.expected)
            compare(container.x, -data.expected.x)
            compare(container.y, -data.expected.y)
        }

        // Zooming about the scene centre or a target point, within the zoom range and limits.
        function test_zoom_data() {
            return [
                { tag: "in about the centre", factor: 2, zoom: 2, position: Qt.point(240, 160) },
                { tag: "out about the centre", factor: 0.5, start: Qt.point(240, 160), startZoom: 2, zoom: 1, position: Qt.point(0, 0) },
                { tag: "below the threshold", factor: 1.002, zoom: 1, position: Qt.point(0, 0) },
                { tag: "clamped to maxZoom", factor: 4, zoom: 2, position: Qt.point(240, 160) },
                { tag: "clamped to minZoom", factor: 0.1, zoom: 0.25, position: Qt.point(-180, -120) },
                { tag: "in about the top-left", factor: 2, target: Qt.point(0, 0), zoom: 2, position: Qt.point(0, 0) },
                { tag: "in about a point", factor: 2, target: Qt.point(100, 100), zoom: 2, position: Qt.point(100, 100) },
                { tag: "out stops at the level width", factor: 0.5, left: 0, right: 960, zoom: 0.5, position: Qt.point(0, -80) },
                { tag: "out stops at the wider limit", factor: 0.25, left: 0, right: 1920, top: 0, bottom: 320, zoom: 1, position: Qt.point(0, 0) },
            ]
        }

        function test_zoom(data) {
            if (data.startZoom)
                camera.zoom = data.startZoom
            if (data.start)
                camera.freePosition = data.start
            limits(data)
            camera.applyZoom(data.factor, data.target)
            compare(camera.zoom, data.zoom)
            fuzzyCompare(camera.freePosition.x, data.position.x, 1e-9)
            fuzzyCompare(camera.freePosition.y, data.position.y, 1e-9)
        }

        // A zoom or position that is not a number neither recurses nor sticks.
        function test_notANumber() {
            ignoreWarning(/Camera: zoom NaN is not a number; it becomes 1/)
            camera.zoom = NaN
            compare(camera.zoom, 1)
            camera.limitLeft = 0
            camera.freePosition = Qt.point(NaN, 20)
            compare(camera.freePosition.y, 20)
        }

        // A zoom outside the range is clamped to it with a warning.
        function test_zoomOutsideTheRange_data() {
            return [
                { tag: "0", zoom: 0, expected: 0.25 },
                { tag: "-1", zoom: -1, expected: 0.25 },
                { tag: "1e30", zoom: 1e30, expected: 2 },
                { tag: "-Infinity", zoom: -Infinity, expected: 0.25 },
            ]
        }

        function test_zoomOutsideTheRange(data) {
            camera.zoom = 0.5
            ignoreWarning(new RegExp(("Camera: zoom " + data.zoom
                                      + " is outside minZoom 0.25 to maxZoom 2; it becomes "
                                      + data.expected).replace(/[+.]/g, "\\$&")))
            camera.zoom = data.zoom
            compare(camera.zoom, data.expected)
            compare(container.scale, data.expected)
        }

        function test_centerFreeCameraOn() {
            camera.centerFreeCameraOn(1000, 500)
            compare(camera.freePosition, Qt.point(760, 340))
        }

        // Dragging moves the view against the pointer, then it coasts to a stop.
        function test_dragAndCoast() {
            mousePress(camera, 300, 200)
            for (var i = 1; i <= 5; ++i)
                mouseMove(camera, 300 - 10 * i, 200)
            compare(camera.freePosition.x, 50)
            compare(container.x, -50)
            mouseRelease(camera, 250, 200)
            tryVerify(function () { return camera.freePosition.x > 60 }, 20000)
            var coasted = camera.freePosition.x
            tryVerify(function () { return camera.__velocity.x === 0 }, 20000)
            verify(camera.freePosition.x >= coasted)
        }

        // Pinching out zooms in; pinching in stops where the view is as wide as the limits.
        function test_pinch() {
            camera.limitLeft = 0
            camera.limitRight = 960
            var pinch = touchEvent(camera)
            pinch.press(0, camera, 200, 160).press(1, camera, 280, 160).commit()
            wait(20)
            pinch.move(0, camera, 180, 160).move(1, camera, 300, 160).commit()
            wait(20)
            pinch.move(0, camera, 160, 160).move(1, camera, 320, 160).commit()
            // The window hands touch moves on with its next frame, which a loaded machine makes
            // late: wait for the zoom, not for a fixed time.
            tryVerify(function () { return camera.zoom > 1.2 }, 20000, "zoom " + camera.zoom)
            pinch.move(0, camera, 230, 160).move(1, camera, 250, 160).commit()
            wait(20)
            pinch.move(0, camera, 238, 160).move(1, camera, 242, 160).commit()
            wait(20)
            pinch.release(0, camera, 238, 160).release(1, camera, 242, 160).commit()
            wait(20)
            fuzzyCompare(camera.zoom, 0.5, 1e-9)
        }

        // The wheel zooms by 1.05 per step about the pointer.
        function test_wheel() {
            mouseWheel(camera, 240, 160, 0, 120)
            fuzzyCompare(camera.zoom, 1.05, 1e-9)
            mouseWheel(camera, 240, 160, 0, -120)
            fuzzyCompare(camera.zoom, 1, 1e-9)
        }

        // While following, input does not move or zoom the camera unless allowed.
        function test_inputWhileFollowing() {
            player.x = 500
            player.y = 300
            camera.focusedObject = player
            verify(!camera.mouseArea.enabled)
            mouseWheel(camera, 240, 160, 0, 120)
            compare(camera.zoom, 1)
            camera.allowZoomWithFocus = true
            mouseWheel(camera, 240, 160, 0, 120)
            fuzzyCompare(camera.zoom, 1.05, 1e-9)
        }
    }
}
