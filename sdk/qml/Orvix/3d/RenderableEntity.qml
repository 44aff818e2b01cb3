import Qt3D.Core 2.12
import Qt3D.Render 2.12
import "transforms.js" as Transforms

// A mesh with a material, placed by its position, scale and rotation, after the model's own
// offsets that turn and size it once to fit the world.
Entity {
    id: renderable

    property real x: 0
    property real y: 0
    property real z: 0
    property real scale: 1.0
    property real rotationAngle: 0
    property vector3d rotationAxis: Qt.vector3d(1, 0, 0)
    property real xOffset: 0
    property real yOffset: 0
    property real zOffset: 0
    property real scaleOffset: 1.0
    property real rotationAngleOffset: 0
    property vector3d rotationAxisOffset: Qt.vector3d(1, 0, 0)
    property alias source: mesh.source
    property Material material
    property alias transform: transform

    components: material ? [transform, mesh, material] : [transform, mesh]

    Transform {
        id: transform
        matrix: Transforms.modelMatrix(renderable)
    }

    Mesh {
        id: mesh
    }
}
