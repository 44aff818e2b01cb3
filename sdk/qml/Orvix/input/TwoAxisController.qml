import QtQuick 2.12
import "../core"
import "TwoAxisControllerComponent.js" as Controller

// Turns key presses into two axis values between -1 and 1 and named input actions. It
// receives the keys forwarded to it, for example by a scene's Keys.forwardTo.
ComponentBase {
    id: controller
    objectName: "TwoAxisController"

    property real xAxis: 0
    property real yAxis: 0
    property var inputActionsToKeyCode: Controller.defaultKeyMap()

    signal inputActionPressed(string actionName)
    signal inputActionReleased(string actionName)

    property var __pressed: ({})

    function isPressed(actionName) {
        return __pressed[actionName] === true
    }

    // Records the action's state, moves its axis and reports the change.
    function setInputActionPressedStatus(actionName, isPressed) {
        __pressed[actionName] = isPressed
        Controller.applyAxis(controller, actionName, isPressed)
        if (isPressed)
            inputActionPressed(actionName)
        else
            inputActionReleased(actionName)
    }

    function __handleKey(event, pressed) {
        if (event.isAutoRepeat || !enabled)
            return
        var action = Controller.actionOfKey(inputActionsToKeyCode, event.key)
        if (action === "")
            return
        setInputActionPressedStatus(action, pressed)
        event.accepted = true
    }

    function __rebuildPressedTable() {
        var keyMap = {}
        for (var action in inputActionsToKeyCode)
            keyMap[action] = inputActionsToKeyCode[action]
        __pressed = Controller.pressedTable(keyMap)
    }

    Keys.onPressed: __handleKey(event, true)
    Keys.onReleased: __handleKey(event, false)

    onInputActionsToKeyCodeChanged: __rebuildPressedTable()
    Component.onCompleted: __rebuildPressedTable()
}
