import QtQuick 2.12
import QtTest 1.12
import Zento 3.0

// The skeleton component forwards its functions to the native item and updates it every frame.
Item {
    id: root
    width: 400
    height: 300

    SkeletonAnimation {
        id: skeleton
        x: 200
        y: 200
        atlasFile: "../../../catalogue/examples/skeletonanimation/qml/skeleton/fixture.atlas"
        skeletonDataFile: "../../../catalogue/examples/skeletonanimation/qml/skeleton/fixture.json"
    }

    SignalSpy {
        id: started
        target: skeleton
        signalName: "start"
    }

    TestCase {
        name: "SkeletonAnimation"
        when: windowShown

        function test_aliases() {
            compare(skeleton.skin, "default")
            compare(skeleton.timeScale, 1)
            verify(skeleton.premultipliedAlapha)
            skeleton.timeScale = 2
            compare(skeleton.skeleton.timeScale, 2)
            skeleton.timeScale = 1
        }

        // Without rendering the frame counter still updates the native item: its size appears.
        function test_updatedEveryFrame() {
            tryVerify(function () { return skeleton.sourceSize.width > 0 }, 20000)
        }

        // A null delay counts as 0; the queued animation starts on the next updates.
        function test_addAnimationNullDelay() {
            skeleton.addAnimation(0, "walk", true, null)
            tryCompare(started, "count", 1, 20000)
            skeleton.clearTrack(null)
            skeleton.clearTracks()
        }

        function test_setAttachment() {
            verify(skeleton.setAttachment("head", "head"))
            verify(!skeleton.setAttachment("head", "missing"))
        }

        function test_debugTracer() {
            skeleton.debugTracer = true
            var marker = skeleton.children[1]
            verify(marker.visible)
            compare(marker.width, 8)
            skeleton.debugTracer = false
            verify(!marker.visible)
        }
    }
}
