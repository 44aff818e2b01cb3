import QtQuick 2.12
import QtSensors 5.12
import Qt3D.Core 2.12
import Qt3D.Render 2.12
import Qt3D.Extras 2.12
import Zento 3.0

// A cube drawn by Qt 3D inside a page: a Scene3D holds the 3D scene, a CuboidMesh gives the
// cube's shape and a ForwardRenderer draws it through the camera. The cube follows the
// device's RotationSensor; without one the sliders turn it.
App {
    id: app
    objectName: "3d-basic"

    readonly property bool hasSensor: rotationSensor.reading !== null
    property real angleX: hasSensor ? rotationSensor.reading.x : tiltSlider.value
    property real angleY: hasSensor ? rotationSensor.reading.z : turnSlider.value

    RotationSensor {
        id: rotationSensor
        active: true
    }

    NavigationStack {
        Page {
            title: "3D Object"

            Scene3D {
                id: scene
                anchors { top: parent.top; left: parent.left; right: parent.right; bottom: controls.top }
                activeFrameGraph: ForwardRenderer {
                    camera: scene.camera
                    clearColor: "#e3f2fd"
                }
                cameraPosition: Qt.vector3d(0, 0, 40)
            }

            // The cube, put into the scene's root entity.
            Entity {
                parent: scene.rootEntity
                components: [
                    CuboidMesh { xExtent: 12; yExtent: 12; zExtent: 12 },
                    PhongMaterial { diffuse: "#1e88e5"; ambient: "#0d47a1" },
                    Transform {
                        rotationX: app.angleX
                        rotationY: app.angleY
                    }
                ]
            }

            // Light from the upper left, in front of the cube.
            Entity {
                parent: scene.rootEntity
                components: DirectionalLight { worldDirection: Qt.vector3d(-0.5, -0.7, -1) }
            }

            Column {
                id: controls
                anchors { bottom: parent.bottom; left: parent.left; right: parent.right; margins: dp(12) }
                spacing: dp(4)
                AppText {
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: app.hasSensor ? "Turned by the rotation sensor"
                                        : "No rotation sensor here: turn the cube by hand"
                    color: Theme.secondaryTextColor
                }
                AppText { text: "Tilt " + Math.round(app.angleX) + "°, turn " + Math.round(app.angleY) + "°" }
                AppSlider { id: tiltSlider; width: parent.width; from: -90; to: 90; value: 25; enabled: !app.hasSensor }
                AppSlider { id: turnSlider; width: parent.width; from: -180; to: 180; value: 35; enabled: !app.hasSensor }
            }
        }
    }
}
