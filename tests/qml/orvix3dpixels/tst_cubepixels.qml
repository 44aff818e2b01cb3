import QtQuick 2.12
import QtTest 1.12
import Zento 3.0

// A red cube of a 2D entity drawn by the 3D scene, grabbed from a real OpenGL window: it
// stands where the entity is, moved the same way on the screen.
Item {
    id: root
    width: 200
    height: 200

    Scene3D {
        id: scene
        anchors.fill: parent
    }

    // The 2D entity, its middle at the middle of the scene when at (0, 0).
    Item {
        id: entity
        Render3D {
            id: model
            sceneRootEntity: scene.rootEntity
            source: Qt.resolvedUrl("../../../catalogue/examples/cube3d/qml/assets/cube.obj")
            texture: Qt.resolvedUrl("data/red.png")
            // Red light of its own: red whatever light falls on it.
            ambient: Qt.rgba(1, 0, 0, 1)
            specular: Qt.rgba(0, 0, 0, 1)
            scaleOffset: 20
        }
    }

    TestCase {
        name: "CubePixels"
        when: windowShown

        function colourAt(x, y) {
            var image = grabImage(root)
            return image.pixel(x, y)
        }

        function isRed(c) { return c.r > 0.9 && c.g < 0.1 && c.b < 0.1 }
        function isLightBlue(c) {
            return Math.abs(c.r - 0.678) < 0.05 && Math.abs(c.g - 0.847) < 0.05
                    && Math.abs(c.b - 0.902) < 0.05
        }

        function test_cubeAtTheEntity_data() {
            return [
                { tag: "entity at the origin", x: 0, y: 0, red: [100, 100], blue: [[20, 20], [180, 100]] },
                { tag: "entity to the right", x: 20, y: 0, red: [148, 100], blue: [[100, 100], [52, 100]] },
                { tag: "entity lower down", x: 0, y: 20, red: [100, 148], blue: [[100, 100], [100, 52]] }
            ]
        }

        function test_cubeAtTheEntity(data) {
            entity.x = data.x
            entity.y = data.y
            compare(model.renderEntity.parent, scene.rootEntity)
            tryVerify(function () { return isRed(colourAt(data.red[0], data.red[1])) }, 10000,
                      "red at " + data.red + ": " + colourAt(data.red[0], data.red[1]))
            for (var i = 0; i < data.blue.length; ++i) {
                var c = colourAt(data.blue[i][0], data.blue[i][1])
                verify(isLightBlue(c), "light blue at " + data.blue[i] + ": " + c)
            }
        }
    }
}
