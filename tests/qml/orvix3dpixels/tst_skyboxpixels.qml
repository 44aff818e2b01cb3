import QtQuick 2.12
import QtTest 1.12
import Zento 3.0

// A skybox grabbed from a real OpenGL window: it lies on the far plane and covers the whole
// view, so nothing of the light blue clearing colour is left. The shader set that draws it is
// the one for the window's OpenGL version: desktop OpenGL 3 (core), or OpenGL 2.
Item {
    id: root
    width: 300
    height: 200

    Scene3D {
        id: scene
        width: 200
        height: 200
        skyboxBaseName: "data/sky"
    }

    Scene3D {
        id: withoutSky
        x: 200
        width: 100
        height: 100
    }

    TestCase {
        name: "SkyboxPixels"
        when: windowShown

        function isLightBlue(c) {
            return Math.abs(c.r - 0.678) < 0.05 && Math.abs(c.g - 0.847) < 0.05
                    && Math.abs(c.b - 0.902) < 0.05
        }

        function test_skyCoversTheView() {
            console.log("OpenGL", root.OpenGLInfo.majorVersion + "." + root.OpenGLInfo.minorVersion,
                        root.OpenGLInfo.profile === OpenGLInfo.CoreProfile ? "core" : "")
            // The sky is drawn once its images are loaded.
            tryVerify(function () { return !isLightBlue(grabImage(root).pixel(100, 100)) }, 10000)
            var image = grabImage(root)
            var points = [[100, 100], [5, 5], [195, 195], [5, 195]]
            for (var i = 0; i < points.length; ++i) {
                var c = image.pixel(points[i][0], points[i][1])
                verify(!isLightBlue(c), "sky at " + points[i] + ": " + c)
            }
            // The scene without a skybox shows its clearing colour.
            verify(isLightBlue(image.pixel(250, 50)), "no sky: " + image.pixel(250, 50))
        }
    }
}
