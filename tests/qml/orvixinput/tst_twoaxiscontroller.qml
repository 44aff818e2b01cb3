import QtQuick 2.12
import QtTest 1.12
import Zento 3.0

// The two-axis controller, given the keys pressed in the window by a scene that forwards
// them to it.
Item {
    id: root
    width: 200
    height: 200

    Item {
        id: scene
        anchors.fill: parent
        focus: true
        Keys.forwardTo: [controller]

        TwoAxisController {
            id: controller
        }
    }

    SignalSpy {
        id: pressedSpy
        target: controller
        signalName: "inputActionPressed"
    }

    SignalSpy {
        id: releasedSpy
        target: controller
        signalName: "inputActionReleased"
    }

    TestCase {
        name: "TwoAxisController"
        when: windowShown

        function init() {
            controller.enabled = true
            controller.inputActionsToKeyCode = {
                "up": Qt.Key_Up, "down": Qt.Key_Down, "left": Qt.Key_Left,
                "right": Qt.Key_Right, "fire": Qt.Key_Return
            }
            controller.xAxis = 0
            controller.yAxis = 0
            scene.forceActiveFocus()
            pressedSpy.clear()
            releasedSpy.clear()
        }

        // Steps: "+key" presses, "-key" releases.
        function test_axes_data() {
            return [
                { tag: "right, left, release right", steps: ["+Right", "+Left", "-Right"],
                  x: -1, y: 0 },
                { tag: "right, left, release left", steps: ["+Right", "+Left", "-Left"],
                  x: 0, y: 0 },
                { tag: "left held", steps: ["+Left"], x: -1, y: 0 },
                { tag: "up and right", steps: ["+Up", "+Right"], x: 1, y: 1 },
                { tag: "down released", steps: ["+Down", "-Down"], x: 0, y: 0 },
                { tag: "up, down, release up", steps: ["+Up", "+Down", "-Up"], x: 0, y: -1 },
                { tag: "fire moves nothing", steps: ["+Return"], x: 0, y: 0 },
            ]
        }

        function test_axes(data) {
            var keys = { "Right": Qt.Key_Right, "Left": Qt.Key_Left, "Up": Qt.Key_Up,
                         "Down": Qt.Key_Down, "Return": Qt.Key_Return }
            var held = {}
            for (var i = 0; i < data.steps.length; ++i) {
                var name = data.steps[i].substring(1)
                if (data.steps[i][0] === "+") {
                    keyPress(keys[name])
                    held[name] = true
                } else {
                    keyRelease(keys[name])
                    delete held[name]
                }
            }
            compare(controller.xAxis, data.x)
            compare(controller.yAxis, data.y)
            var actions = { "Right": "right", "Left": "left", "Up": "up", "Down": "down",
                            "Return": "fire" }
            for (var key in actions)
                compare(controller.isPressed(actions[key]), held[key] === true, key)
            for (key in held)
                keyRelease(keys[key])
        }

        function test_signals() {
            keyPress(Qt.Key_Right)
            keyPress(Qt.Key_Return)
            keyRelease(Qt.Key_Right)
            compare(pressedSpy.count, 2)
            compare(pressedSpy.signalArguments[0][0], "right")
            compare(pressedSpy.signalArguments[1][0], "fire")
            compare(releasedSpy.count, 1)
            compare(releasedSpy.signalArguments[0][0], "right")
            keyRelease(Qt.Key_Return)
            compare(releasedSpy.signalArguments[1][0], "fire")
        }

        function test_disabledIgnoresKeys() {
            controller.enabled = false
            keyPress(Qt.Key_Left)
            compare(controller.xAxis, 0)
            compare(pressedSpy.count, 0)
            keyRelease(Qt.Key_Left)
            compare(releasedSpy.count, 0)
        }

        function test_otherKeysPassThrough() {
            keyPress(Qt.Key_A)
            keyRelease(Qt.Key_A)
            compare(pressedSpy.count, 0)
            compare(controller.xAxis, 0)
        }

        function test_replacedKeyMap() {
            controller.inputActionsToKeyCode = { "left": Qt.Key_A, "jump": Qt.Key_Space }
            verify(!controller.isPressed("jump"))
            keyPress(Qt.Key_Left)
            compare(controller.xAxis, 0)
            keyPress(Qt.Key_A)
            compare(controller.xAxis, -1)
            keyPress(Qt.Key_Space)
            verify(controller.isPressed("jump"))
            compare(pressedSpy.signalArguments[1][0], "jump")
            keyRelease(Qt.Key_A)
            keyRelease(Qt.Key_Space)
            keyRelease(Qt.Key_Left)
            compare(controller.xAxis, 0)
            verify(!controller.isPressed("jump"))
        }

        function test_setInputActionPressedStatus() {
            controller.setInputActionPressedStatus("up", true)
            compare(controller.yAxis, 1)
            verify(controller.isPressed("up"))
            compare(pressedSpy.count, 1)
            controller.setInputActionPressedStatus("up", false)
            compare(controller.yAxis, 0)
            compare(releasedSpy.count, 1)
        }
    }
}
