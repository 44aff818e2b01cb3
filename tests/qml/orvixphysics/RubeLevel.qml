import QtQuick 2.12
import Zento 3.0

// A level as a game sets one up for a RUBE scene: a physics world that the test steps by hand,
// a container for the level and a parser.
Item {
    width: 800
    height: 600

    property alias world: world
    property alias container: container
    property alias parser: parser
    property var outcomes: []

    PhysicsWorld {
        id: world
        running: false
    }

    Item {
        id: container
        x: 400
        y: 400
    }

    RubeParser {
        id: parser
        onLevelLoaded: outcomes.push(success)
    }

    function load(path) {
        parser.setupLevelFromJSON(path, world, container)
    }

    function steps(count) {
        for (var i = 0; i < count; ++i)
            world.step(1 / 60)
    }

    function body(name) {
        for (var i = 0; i < parser.bodies.length; ++i) {
            if (parser.bodies[i].objectName === name)
                return parser.bodies[i]
        }
        return null
    }
}
