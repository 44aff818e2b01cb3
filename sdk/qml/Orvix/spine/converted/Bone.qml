import QtQuick 2.12
import Orvix 2.0 as Native

// A bone of a converted skeleton: the native bone with the setup rotation, translation and
// scale that its animations start from.
QtObject {
    id: convertedBone

    property Native.BoneTransform bone: null
    property Rotation setupRot: Rotation {}
    property Translate setupTrans: Translate {}
    property Scale setupScale: Scale {}
    property Rotation rot: Rotation {}
    property Translate trans: Translate {}
    property Scale scale: Scale {}

    // Copies the setup values into the current ones.
    function reset() {
        rot.origin = setupRot.origin
        rot.axis = setupRot.axis
        rot.angle = setupRot.angle
        trans.x = setupTrans.x
        trans.y = setupTrans.y
        scale.origin = setupScale.origin
        scale.xScale = setupScale.xScale
        scale.yScale = setupScale.yScale
    }

    Component.onCompleted: reset()
}
