import QtQuick 2.12
import QtQuick.Scene3D 2.12 as Quick3D
import Qt3D.Core 2.12
import Qt3D.Render 2.12
import Qt3D.Input 2.12
import Qt3D.Extras 2.12

// A 3D scene inside the QML scene: a perspective camera, the default frame graph (a viewport
// over the whole area cleared in light blue, drawn through the camera) and an optional skybox.
// Entities put into rootEntity, such as the models of Render3D, are drawn by it.
Quick3D.Scene3D {
    id: scene3D

    property alias rootEntity: rootEntity
    property alias rootEntityComponents: rootEntity.components
    property alias camera: camera
    property alias cameraPosition: camera.position
    property alias cameraUpVector: camera.upVector
    property alias cameraViewCenter: camera.viewCenter
    property alias cameraFarPlane: camera.farPlane
    property alias cameraNearPlane: camera.nearPlane
    property alias positionX: camera.position.x
    property alias positionY: camera.position.y
    property alias positionZ: camera.position.z
    property alias upVectorX: camera.upVector.x
    property alias upVectorY: camera.upVector.y
    property alias upVectorZ: camera.upVector.z
    property alias viewCenterX: camera.viewCenter.x
    property alias viewCenterY: camera.viewCenter.y
    property alias viewCenterZ: camera.viewCenter.z
    property alias worldTransform: worldTransform
    property alias frameGraph: frameGraph
    // The frame graph that draws the scene; the default one unless the scene's user gives one.
    property FrameGraphNode activeFrameGraph: defaultFrameGraph
    // The camera follows the mouse and keys while the default frame graph draws.
    readonly property bool isControlledCamera: activeFrameGraph === defaultFrameGraph
    property alias skybox: skybox
    property alias skyboxCameraRotationAngle: skybox.cameraRotationAngle
    property alias skyboxCameraRotationAxis: skybox.cameraRotationAxis
    // A property of its own rather than an alias: a relative name given here is taken
    // relative to the file that gives it.
    property url skyboxBaseName
    property alias skyboxExtension: skybox.extension

    // A frame graph written as the value of activeFrameGraph belongs to the item where it is
    // written, outside the 3D node tree, and the renderer would meet a frame graph it never
    // received: it joins the tree under the render settings before they draw with it.
    onActiveFrameGraphChanged: {
        if (activeFrameGraph && !activeFrameGraph.parent)
            activeFrameGraph.parent = frameGraph
        frameGraph.activeFrameGraph = activeFrameGraph
    }

    aspects: ["input", "logic"]
    cameraAspectRatioMode: Quick3D.Scene3D.UserAspectRatio

    Entity {
        id: rootEntity
        components: [frameGraph, worldTransform, inputSettings]

        Camera {
            id: camera
            projectionType: CameraLens.PerspectiveProjection
            fieldOfView: 45
            aspectRatio: {
                var shown = typeof window !== "undefined" && window && window.height > 0
                        ? window : scene3D
                return shown.height > 0 ? shown.width / shown.height : 1
            }
            nearPlane: 0.1
            farPlane: 2000.0
            position: Qt.vector3d(0, 0, -100)
            upVector: Qt.vector3d(0, 1, 0)
            viewCenter: Qt.vector3d(0, 0, 0)
        }

        FirstPersonCameraController {
            camera: camera
            enabled: scene3D.isControlledCamera
        }

        SkyboxOrvix {
            id: skybox
            cameraPosition: camera.position
            baseName: scene3D.skyboxBaseName
        }

        Transform {
            id: worldTransform
        }

        InputSettings {
            id: inputSettings
        }

        RenderSettings {
            id: frameGraph
            activeFrameGraph: defaultFrameGraph

            RenderSurfaceSelector {
                id: defaultFrameGraph
                Viewport {
                    normalizedRect: Qt.rect(0, 0, 1, 1)
                    CameraSelector {
                        camera: camera
                        ClearBuffers {
                            buffers: ClearBuffers.ColorDepthBuffer
                            clearColor: "lightblue"
                        }
                    }
                }
            }
        }
    }
}
