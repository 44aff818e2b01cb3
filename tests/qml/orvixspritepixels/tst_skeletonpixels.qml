import QtQuick 2.12
import QtTest 1.12
import Zento 3.0

// A frame of the hand-made fixture skeleton drawn through the skeleton component, which
// updates the native item every frame and forwards its signals.
Item {
    id: root
    width: 400
    height: 300

    Rectangle {
        anchors.fill: parent
        color: "white"
    }

    // The skeleton's origin (y up) lies at the container's origin.
    Item {
        x: 200
        y: 200
        SkeletonAnimation {
            id: skeleton
            atlasFile: "../../../catalogue/examples/skeletonanimation/qml/skeleton/fixture.atlas"
            skeletonDataFile: "../../../catalogue/examples/skeletonanimation/qml/skeleton/fixture.json"
        }
    }

    SignalSpy {
        id: started
        target: skeleton
        signalName: "start"
    }

    SignalSpy {
        id: completed
        target: skeleton
        signalName: "complete"
    }

    TestCase {
        name: "SkeletonPixels"
        when: windowShown

        function coverage(image, left, top, size, r, g, b) {
            var hits = 0
            for (var y = top; y < top + size; ++y) {
                for (var x = left; x < left + size; ++x) {
                    var p = image.pixel(x, y)
                    if (Math.abs(p.r - r) < 0.16 && Math.abs(p.g - g) < 0.16 && Math.abs(p.b - b) < 0.16)
                        ++hits
                }
            }
            return hits / (size * size)
        }

        // The setup pose: the body's red region and the head's green one, the tail's blue mesh.
        function test_setupFrame() {
            tryVerify(function () { return skeleton.sourceSize.width > 0 }, 20000)
            tryVerify(function () {
                return coverage(grabImage(root), 200, 165, 30, 1, 0, 0) > 0.9
            }, 20000, "body region missing")
            var image = grabImage(root)
            verify(coverage(image, 244, 174, 12, 0, 1, 0) > 0.9, "head region missing")
            verify(coverage(image, 144, 184, 12, 0, 0, 1) > 0.9, "tail mesh missing")
            verify(coverage(image, 300, 20, 40, 1, 1, 1) > 0.99)
        }

        // An animation runs frame by frame: its start and loop ends reach the component.
        function test_animationSignals() {
            skeleton.setAnimation(0, "walk", true)
            tryCompare(started, "count", 1, 20000)
            compare(started.signalArguments[0][0], 0)
            tryVerify(function () { return completed.count > 0 }, 20000)
            skeleton.clearTrack(null)
            skeleton.setToSetupPose()
        }
    }
}
