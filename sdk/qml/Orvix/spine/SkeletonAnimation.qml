import QtQuick 2.12
import Orvix 2.0 as Native

// A Spine skeleton read from its skeleton and atlas files and animated by the native skeleton
// item, which is updated once per rendered frame.
Item {
    id: animation

    property alias skeletonDataFile: skeleton.skeletonDataFile
    property alias atlasFile: skeleton.atlasFile
    property alias scale: skeleton.scale
    property alias skin: skeleton.skin
    property alias timeScale: skeleton.timeScale
    property alias premultipliedAlapha: skeleton.premultipliedAlapha
    property alias debugSlots: skeleton.debugSlots
    property alias debugBones: skeleton.debugBones
    readonly property alias sourceSize: skeleton.sourceSize
    readonly property alias skeleton: skeleton
    property bool debugTracer: false

    signal start(int trackIndex)
    signal end(int trackIndex)
    signal complete(int trackIndex, int loopCount)
    signal event(int trackIndex, Native.SpineEvent event)

    implicitWidth: skeleton.width
    implicitHeight: skeleton.height

    function setToSetupPose() {
        skeleton.setToSetupPose()
    }
    function setBonesToSetupPose() {
        skeleton.setBonesToSetupPose()
    }
    function setSlotsToSetupPose() {
        skeleton.setSlotsToSetupPose()
    }
    function setAttachment(slotName, attachmentName) {
        return skeleton.setAttachment(slotName, attachmentName)
    }
    function setMix(fromAnimation, toAnimation, duration) {
        skeleton.setMix(fromAnimation, toAnimation, duration)
    }
    function setAnimation(trackIndex, name, loop) {
        skeleton.setAnimation(trackIndex, name, loop)
    }
    function addAnimation(trackIndex, name, loop, delay) {
        skeleton.addAnimation(trackIndex, name, loop,
                              delay === null || delay === undefined ? 0 : delay)
    }
    function clearTracks() {
        skeleton.clearTracks()
    }
    function clearTrack(trackIndex) {
        skeleton.clearTrack(trackIndex === null || trackIndex === undefined ? 0 : trackIndex)
    }

    Native.SkeletonAnimationFbo {
        id: skeleton
        onSkeletonStart: animation.start(trackIndex)
        onSkeletonEnd: animation.end(trackIndex)
        onSkeletonComplete: animation.complete(trackIndex, loopCount)
        onSkeletonEvent: animation.event(trackIndex, event)
    }

    // Counts rendered frames: every change updates the skeleton once.
    NumberAnimation on __frame {
        from: 0
        to: 1000000
        duration: 1000000 * 16
        loops: Animation.Infinite
    }
    property real __frame: 0
    on__FrameChanged: skeleton.updateSkeletonAnimation()

    Rectangle {
        visible: animation.debugTracer
        width: 8
        height: 8
        x: -4
        y: -4
        color: "#60ff0000"
    }
    Rectangle {
        visible: animation.debugTracer
        x: skeleton.x
        y: skeleton.y
        width: skeleton.width
        height: skeleton.height
        color: "transparent"
        border.color: "black"
        border.width: 1
    }
}
