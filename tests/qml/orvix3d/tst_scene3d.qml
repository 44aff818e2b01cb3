import QtQuick 2.12
import QtTest 1.12
import Qt3D.Core 2.12
import Zento 3.0
import "qrc:/qml/Orvix/3d/transforms.js" as Transforms

// The 3D components' transform maths, the model of a 2D entity in the 3D scene, the skybox and
// the following camera.
Item {
    id: root
    width: 400
    height: 300

    // Where Render3D puts its model when no scene is named: rootEntity in scope.
    property QtObject rootEntity: Entity {}

    Component {
        id: entityComponent
        Item {
            property alias model: model
            Render3D {
                id: model
            }
        }
    }

    Component {
        id: sceneComponent
        Scene3D {}
    }

    Component {
        id: skyComponent
        Scene3D {
            skyboxBaseName: "sky"
        }
    }

    Item {
        id: player
    }

    TargetCamTransformHelper {
        id: cameraHelper
        player: player
    }

    TestCase {
        name: "Scene3D"

        function apply(matrix, v) {
            return matrix.times(Qt.vector3d(v[0], v[1], v[2]))
        }

        function near(actual, expected, message) {
            verify(Math.abs(actual.x - expected[0]) < 1e-9 && Math.abs(actual.y - expected[1]) < 1e-9
                   && Math.abs(actual.z - expected[2]) < 1e-9,
                   message + ": " + actual + " instead of " + expected)
        }

        function test_matrices_data() {
            return [
                { tag: "translation", m: Transforms.translation(1, 2, 3), v: [1, 1, 1], r: [2, 3, 4] },
                { tag: "scaling", m: Transforms.scaling(2), v: [1, -2, 3], r: [2, -4, 6] },
                { tag: "90 degrees about z", m: Transforms.rotation(90, Qt.vector3d(0, 0, 1)),
                  v: [1, 0, 0], r: [0, 1, 0] },
                { tag: "90 degrees about x", m: Transforms.rotation(90, Qt.vector3d(1, 0, 0)),
                  v: [0, 1, 0], r: [0, 0, 1] },
                { tag: "axis of any length", m: Transforms.rotation(180, Qt.vector3d(0, 5, 0)),
                  v: [1, 0, 0], r: [-1, 0, 0] },
                { tag: "zero axis: no rotation", m: Transforms.rotation(90, Qt.vector3d(0, 0, 0)),
                  v: [1, 2, 3], r: [1, 2, 3] },
                { tag: "the last listed acts first",
                  m: Transforms.translation(10, 0, 0).times(Transforms.scaling(2)),
                  v: [1, 0, 0], r: [12, 0, 0] }
            ]
        }

        function test_matrices(data) {
            near(apply(data.m, data.v), data.r, data.tag)
        }

        // The model transform: placement after the offsets.
        function test_modelMatrix_data() {
            var base = { x: 0, y: 0, z: 0, scale: 1, rotationAngle: 0,
                         rotationAxis: Qt.vector3d(1, 0, 0), xOffset: 0, yOffset: 0, zOffset: 0,
                         scaleOffset: 1, rotationAngleOffset: 0,
                         rotationAxisOffset: Qt.vector3d(1, 0, 0) }
            function entity(changes) {
                var e = Object.assign({}, base)
                return Object.assign(e, changes)
            }
            return [
                { tag: "identity", e: entity({}), v: [1, 2, 3], r: [1, 2, 3] },
                { tag: "placed", e: entity({ x: 5, y: -5, z: 1 }), v: [0, 0, 0], r: [5, -5, 1] },
                { tag: "offset scaled and turned with the entity",
                  e: entity({ scale: 2, rotationAngle: 90, rotationAxis: Qt.vector3d(0, 0, 1),
                              xOffset: 1 }),
                  v: [0, 0, 0], r: [0, 2, 0] },
                { tag: "offset rotation acts before the offset scale",
                  e: entity({ scaleOffset: 3, rotationAngleOffset: 90,
                              rotationAxisOffset: Qt.vector3d(0, 0, 1) }),
                  v: [1, 0, 0], r: [0, 3, 0] }
            ]
        }

        function test_modelMatrix(data) {
            near(apply(Transforms.modelMatrix(data.e), data.v), data.r, data.tag)
        }

        function test_modelFollowsItsEntity() {
            var entity = createTemporaryObject(entityComponent, root, { x: 100, y: 50, rotation: 90 })
            var model = entity.model
            compare(model.renderEntity.parent, rootEntity)
            var matrix = model.renderTransform.matrix
            near(apply(matrix, [0, 0, 0]), [-100, -50, 0], "position")
            near(apply(matrix, [0, 1, 0]).minus(apply(matrix, [0, 0, 0])), [0, 0, 1],
                 "turned about the x axis")
            model.rotationAxis = Qt.vector3d(0, 0, 1)
            matrix = model.renderTransform.matrix
            near(apply(matrix, [1, 0, 0]).minus(apply(matrix, [0, 0, 0])), [0, 1, 0],
                 "turned about the z axis")
            entity.scale = 2
            entity.x = -10
            matrix = model.renderTransform.matrix
            near(apply(matrix, [0, 0, 0]), [10, -50, 0], "moved")
            near(apply(matrix, [1, 0, 0]).minus(apply(matrix, [0, 0, 0])), [0, 2, 0], "scaled")
        }

        function test_modelLeavesTheSceneWithItsEntity() {
            var entity = entityComponent.createObject(root)
            var renderEntity = entity.model.renderEntity
            verify(contains(rootEntity.childNodes, renderEntity))
            entity.destroy()
            tryVerify(function () { return !contains(rootEntity.childNodes, renderEntity) })
        }

        function contains(list, object) {
            for (var i = 0; i < list.length; ++i) {
                if (list[i] === object)
                    return true
            }
            return false
        }

        function test_skybox_data() {
            return [
                { tag: "without a base name", component: sceneComponent, components: 0,
                  enabled: false, face: "" },
                { tag: "with a base name", component: skyComponent, components: 3,
                  enabled: true, face: Qt.resolvedUrl("sky").toString() + "_%1.png" }
            ]
        }

        function test_skybox(data) {
            var scene = createTemporaryObject(data.component, root)
            compare(scene.skybox.components.length, data.components)
            compare(scene.skybox.enabled, data.enabled)
            compare(scene.skybox.cameraPosition, scene.cameraPosition)
            // The cube map's six images, next to the file that named them; no file at all
            // without a base name.
            var faces = ["posx", "posy", "posz", "negx", "negy", "negz"]
            for (var i = 0; i < faces.length; ++i) {
                var image = findChild(scene.skybox, faces[i])
                verify(image, faces[i])
                var expected = data.face === "" ? "" : data.face.arg(faces[i])
                compare(image.source.toString(), expected, faces[i])
            }
        }

        function test_sceneDefaults() {
            var scene = createTemporaryObject(sceneComponent, root)
            compare(scene.camera.fieldOfView, 45)
            compare(scene.camera.nearPlane, 0.1)
            compare(scene.camera.farPlane, 2000)
            compare(scene.cameraPosition, Qt.vector3d(0, 0, -100))
            compare(scene.cameraUpVector, Qt.vector3d(0, 1, 0))
            compare(scene.cameraViewCenter, Qt.vector3d(0, 0, 0))
            verify(scene.isControlledCamera)
            compare(scene.rootEntityComponents[0], scene.frameGraph)
            compare(scene.rootEntityComponents[1], scene.worldTransform)
            scene.positionX = 5
            compare(scene.cameraPosition, Qt.vector3d(5, 0, -100))
        }

        function test_followingCamera_data() {
            return [
                { tag: "at the origin", x: 0, y: 0, rotation: 0, target: [120, 0, -40] },
                { tag: "moved", x: 10, y: 20, rotation: 0, target: [110, -20, -40] },
                { tag: "turned", x: 10, y: 20, rotation: 90, target: [-10, 100, -40] }
            ]
        }

        function test_followingCamera(data) {
            player.x = data.x
            player.y = data.y
            player.rotation = data.rotation
            near(cameraHelper.targetPosition, data.target, data.tag)
        }
    }
}
