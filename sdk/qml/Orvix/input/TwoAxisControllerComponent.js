.pragma library

// Axis values of the actions that move: [axis name, value].
var axisOfAction = {
    "left": ["xAxis", -1],
    "right": ["xAxis", 1],
    "up": ["yAxis", 1],
    "down": ["yAxis", -1]
}

function defaultKeyMap() {
    return {
        "up": Qt.Key_Up,
        "down": Qt.Key_Down,
        "left": Qt.Key_Left,
        "right": Qt.Key_Right,
        "fire": Qt.Key_Return
    }
}

// A pressed-state table with one released entry per action of the key map.
function pressedTable(keyMap) {
    var table = {}
    for (var action in keyMap)
        table[action] = false
    return table
}

// The action whose key is the given key code, or "" when none is.
function actionOfKey(keyMap, key) {
    for (var action in keyMap) {
        if (keyMap[action] === key)
            return action
    }
    return ""
}

// Sets the axis of a moving action on press; on release resets it only while it still holds
// that action's value, so releasing one direction keeps a held opposite one.
function applyAxis(controller, action, pressed) {
    var axis = axisOfAction[action]
    if (!axis)
        return
    if (pressed)
        controller[axis[0]] = axis[1]
    else if (controller[axis[0]] === axis[1])
        controller[axis[0]] = 0
}
