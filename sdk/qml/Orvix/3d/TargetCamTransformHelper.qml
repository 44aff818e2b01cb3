import QtQuick 2.12
import Qt3D.Core 2.12
import "transforms.js" as Transforms

// The position of a camera that follows a 2D player from behind: the x and y of the
// following transform and the vertical distance as z.
Item {
    id: helper

    property Item player
    property Transform cameraTransform: Transform {
        matrix: helper.player
                ? Transforms.followingCameraMatrix(helper.player.x, helper.player.y,
                                                   helper.player.rotation,
                                                   helper.cameraDistanceHorizontal)
                : Transforms.scaling(1)
    }
    readonly property vector3d targetPosition: Qt.vector3d(targetX, targetY, targetZ)
    readonly property real targetX: cameraTransform.matrix.m14
    readonly property real targetY: cameraTransform.matrix.m24
    readonly property real targetZ: cameraDistanceVertical
    property real cameraDistanceHorizontal: -120
    property real cameraDistanceVertical: -40
}
