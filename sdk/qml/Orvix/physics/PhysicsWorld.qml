import QtQuick 2.12
import Orvix 2.0

// The game's physics world: no gravity (for games that only need collision detection), 30
// steps a second, filling its parent, with a debug drawing of its bodies shown in debug builds.
World {
    id: world

    property real updatesPerSecondForPhysics: 30
    property alias debugDraw: debugDraw
    property alias debugDrawVisible: debugDraw.visible

    gravity: Qt.point(0, 0)
    // A rate of 0 or less would give an infinite or negative step: such a rate steps 60 times a
    // second.
    timeStep: updatesPerSecondForPhysics > 0 ? 1 / updatesPerSecondForPhysics : 1 / 60
    anchors.fill: parent
    z: 1

    DebugDraw {
        id: debugDraw
        world: world
        anchors.fill: parent
        opacity: 0.5
        visible: typeof system !== "undefined" && system ? system.debugBuild : false
    }
}
