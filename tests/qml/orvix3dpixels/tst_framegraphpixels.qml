import QtQuick 2.12
import QtTest 1.12
import Qt3D.Render 2.12
import Qt3D.Extras 2.12
import Zento 3.0

// A frame graph of the scene's user, given as the scene's activeFrameGraph where it is declared,
// draws the scene: its clear colour fills the window, grabbed from a real OpenGL window.
Item {
    id: root
    width: 120
    height: 120

    Scene3D {
        id: scene
        anchors.fill: parent
        activeFrameGraph: ForwardRenderer {
            id: renderer
            camera: scene.camera
            clearColor: "#ff8000"
        }
    }

    TestCase {
        name: "FrameGraphPixels"
        when: windowShown

        function isOrange(c) {
            return c.r > 0.95 && Math.abs(c.g - 0.5) < 0.05 && c.b < 0.05
        }

        function test_userFrameGraphDraws() {
            compare(renderer.parent, scene.frameGraph)
            verify(!scene.isControlledCamera)
            tryVerify(function () { return isOrange(grabImage(root).pixel(60, 60)) }, 10000,
                      "orange in the middle: " + grabImage(root).pixel(60, 60))
            var image = grabImage(root)
            verify(isOrange(image.pixel(5, 5)), "orange in a corner: " + image.pixel(5, 5))
        }
    }
}
