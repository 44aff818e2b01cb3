import QtQuick 2.12
import Qt3D.Core 2.12
import Qt3D.Render 2.12
import Zento 3.0

// A lit crate in a 3D scene that turns with the arrow keys: left and right turn it about its
// upright axis, up and down tip it over. The crate is the 3D model of a 2D entity; a drag
// with the mouse turns the camera.
GameWindow {
    id: gameWindow

    title: "3D cube"
    activeScene: scene

    Scene {
        id: scene

        width: 480
        height: 320

        Scene3D {
            id: scene3D
            anchors.fill: parent
        }

        // Light from the upper left, in front of the crate.
        Entity {
            parent: scene3D.rootEntity
            components: [
                DirectionalLight {
                    color: "white"
                    intensity: 0.9
                    worldDirection: Qt.vector3d(-0.4, -0.6, 1)
                }
            ]
        }

        EntityBase {
            id: crate
            objectName: "crate"
            entityType: "crate"

            // The crate's own tilt, from the up and down keys.
            property real tilt: 20

            Render3D {
                id: model
                sceneRootEntity: scene3D.rootEntity
                source: "assets/cube.obj"
                texture: "assets/crate.png"
                rotationAxis: Qt.vector3d(0, 1, 0)
                rotationOffset: crate.tilt
                rotationAxisOffset: Qt.vector3d(1, 0, 0)
                scaleOffset: 30
            }
        }

        Text {
            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottomMargin: 8
            text: "Arrow keys turn the crate"
            color: "#204060"
        }

        Keys.onPressed: {
            switch (event.key) {
            case Qt.Key_Left: crate.rotation -= 15; break
            case Qt.Key_Right: crate.rotation += 15; break
            case Qt.Key_Up: crate.tilt -= 15; break
            case Qt.Key_Down: crate.tilt += 15; break
            default: return
            }
            event.accepted = true
        }
    }
}
