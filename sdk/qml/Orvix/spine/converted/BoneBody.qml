import QtQuick 2.12
import Orvix 2.0 as Native

// A physics body that follows a bone of a converted skeleton: a kinematic body is moved to
// the bone's world position and rotation; a dynamic one moves the bone instead. Its one chain
// fixture runs along the bone, from its origin to its length.
Item {
    id: boneBody

    property Native.BoneTransform bone: null
    property alias body: body
    property alias fixture: chain

    signal beginContact(Native.Fixture other)
    signal endContact(Native.Fixture other)

    function __followBone() {
        if (!bone)
            return
        var position = bone.worldPosition()
        x = position.x
        y = position.y
        rotation = bone.worldRotation()
    }

    // A dynamic body places its bone at the body's position, relative to the parent bone's
    // world position, in the same units as the chain (no scale).
    function __moveBone() {
        if (!bone || body.bodyType !== Native.Body.Dynamic)
            return
        var origin = bone.parentBone ? bone.parentBone.worldPosition() : Qt.point(0, 0)
        bone.x = x - origin.x
        bone.y = y - origin.y
    }

    onBoneChanged: __followBone()
    onXChanged: __moveBone()
    onYChanged: __moveBone()

    Connections {
        target: boneBody.bone
        function onTransformChanged() {
            if (body.bodyType === Native.Body.Kinematic)
                boneBody.__followBone()
        }
    }

    Native.Body {
        id: body
        world: typeof physicsWorld !== "undefined" ? physicsWorld : null
        target: boneBody
        bodyType: Native.Body.Kinematic

        Native.Chain {
            id: chain
            density: 1
            friction: 0.3
            restitution: 0
            vertices: [Qt.point(0, 0), Qt.point(boneBody.bone ? boneBody.bone.length : 0, 0)]
            onBeginContact: boneBody.beginContact(other)
            onEndContact: boneBody.endContact(other)
        }
    }

    Rectangle {
        width: 50
        height: 50
        color: "green"
    }
}
