import QtQuick 2.12
import QtTest 1.12
import Orvix 2.0

// The on-screen joystick, dragged with the mouse in the window.
Item {
    id: root
    width: 400
    height: 400

    JoystickControllerHUD {
        id: joystick
        x: 150
        y: 150
    }

    TestCase {
        name: "Joystick"
        when: windowShown

        function thumb() {
            for (var i = 0; i < joystick.children.length; ++i) {
                if (joystick.children[i].source === joystick.thumbSource)
                    return joystick.children[i]
            }
            return null
        }

        // The thumb's centre relative to the joystick's centre, in window coordinates.
        function thumbOffset() {
            var t = thumb()
            var thumbCentre = t.mapToItem(root, t.width / 2, t.height / 2)
            var centre = joystick.mapToItem(root, joystick.width / 2, joystick.height / 2)
            return Qt.point(thumbCentre.x - centre.x, thumbCentre.y - centre.y)
        }

        function test_size() {
            compare(joystick.width, 100)
            compare(joystick.height, 100)
            compare(joystick.thumbRadius, 25)
            compare(thumb().width, 50)
            compare(joystick.status, Image.Ready)
            compare(thumb().status, Image.Ready)
        }

        // [tag, drag offset from the centre, expected x, expected y, expected thumb distance]
        function test_drag_data() {
            return [
                { tag: "upper right corner, twice the radius", dx: 100, dy: -100,
                  x: Math.SQRT1_2, y: Math.SQRT1_2, distance: 25 },
                { tag: "half way right", dx: 25, dy: 0, x: 0.5, y: 0, distance: 25 },
                { tag: "a little down", dx: 0, dy: 10, x: 0, y: -0.2, distance: 10 },
                { tag: "far left", dx: -300, dy: 0, x: -1, y: 0, distance: 25 },
            ]
        }

        function test_drag(data) {
            mousePress(joystick, 50, 50)
            verify(joystick.pressed)
            mouseMove(joystick, 50 + data.dx / 2, 50 + data.dy / 2, -1, Qt.LeftButton)
            mouseMove(joystick, 50 + data.dx, 50 + data.dy, -1, Qt.LeftButton)
            fuzzyCompare(joystick.controllerXPosition, data.x, 0.001)
            fuzzyCompare(joystick.controllerYPosition, data.y, 0.001)
            var offset = thumbOffset()
            fuzzyCompare(Math.sqrt(offset.x * offset.x + offset.y * offset.y), data.distance, 0.01)
            // The thumb lies in the direction of the drag.
            verify(offset.x * data.dx >= 0 && offset.y * data.dy >= 0)

            mouseRelease(joystick, 50 + data.dx, 50 + data.dy)
            verify(!joystick.pressed)
            compare(joystick.controllerXPosition, 0)
            compare(joystick.controllerYPosition, 0)
            compare(thumbOffset(), Qt.point(0, 0))
        }
    }
}
