.pragma library

// 4 x 4 transform matrices for the 3D components, composed with matrix4x4.times(): in
// a.times(b) the transform b acts on a vertex first.

function translation(x, y, z) {
    return Qt.matrix4x4(1, 0, 0, x,
                        0, 1, 0, y,
                        0, 0, 1, z,
                        0, 0, 0, 1)
}

function scaling(factor) {
    return Qt.matrix4x4(factor, 0, 0, 0,
                        0, factor, 0, 0,
                        0, 0, factor, 0,
                        0, 0, 0, 1)
}

// A rotation by the angle in degrees about the axis (a vector3d, normalised here), counter-
// clockwise when the axis points at the viewer; the identity for a zero axis.
function rotation(angle, axis) {
    var length = Math.sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z)
    if (length === 0 || !isFinite(length))
        return scaling(1)
    var x = axis.x / length, y = axis.y / length, z = axis.z / length
    var radians = angle * Math.PI / 180
    var c = Math.cos(radians), s = Math.sin(radians), t = 1 - c
    return Qt.matrix4x4(t * x * x + c, t * x * y - s * z, t * x * z + s * y, 0,
                        t * x * y + s * z, t * y * y + c, t * y * z - s * x, 0,
                        t * x * z - s * y, t * y * z + s * x, t * z * z + c, 0,
                        0, 0, 0, 1)
}

// The model transform of a renderable entity: the entity's placement (translation, scale,
// rotation) applied after the model's own offsets (translation, scale, rotation).
function modelMatrix(e) {
    return translation(e.x, e.y, e.z)
            .times(scaling(e.scale))
            .times(rotation(e.rotationAngle, e.rotationAxis))
            .times(translation(e.xOffset, e.yOffset, e.zOffset))
            .times(scaling(e.scaleOffset))
            .times(rotation(e.rotationAngleOffset, e.rotationAxisOffset))
}

// The transform of a camera that follows a 2D player from behind: moved to the player,
// turned with it about the z axis and set back by the horizontal distance.
function followingCameraMatrix(playerX, playerY, playerRotation, distanceHorizontal) {
    return translation(-playerX, -playerY, 0)
            .times(rotation(playerRotation, Qt.vector3d(0, 0, 1)))
            .times(translation(-distanceHorizontal, 0, 0))
}
