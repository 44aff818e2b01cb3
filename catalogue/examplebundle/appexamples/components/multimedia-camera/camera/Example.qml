import QtQuick 2.12
import QtMultimedia 5.12 as Multimedia
import Zento 3.0

// A Camera shows the live picture of a device camera in a VideoOutput and captures still
// images; the last one appears as a thumbnail. Devices without a camera say so.
App {
    id: app
    objectName: "camera-basic"

    readonly property bool hasCamera: Multimedia.QtMultimedia.availableCameras.length > 0
    property string lastCapture: ""

    Loader {
        id: cameraLoader
        active: app.hasCamera
        sourceComponent: Multimedia.Camera {
            imageCapture.onImageCaptured: app.lastCapture = preview
        }
    }

    NavigationStack {
        Page {
            title: "Camera"

            Multimedia.VideoOutput {
                anchors.fill: parent
                source: cameraLoader.item
                autoOrientation: true
                fillMode: Multimedia.VideoOutput.PreserveAspectCrop
            }

            AppText {
                anchors.centerIn: parent
                visible: !app.hasCamera
                text: "This device has no camera."
            }

            Image {
                anchors { left: parent.left; bottom: parent.bottom; margins: dp(16) }
                width: dp(72); height: dp(96)
                fillMode: Image.PreserveAspectCrop
                source: app.lastCapture
            }

            IconButton {
                anchors { bottom: parent.bottom; horizontalCenter: parent.horizontalCenter; margins: dp(16) }
                icon: IconType.camera
                size: dp(40)
                enabled: cameraLoader.item !== null
                onClicked: cameraLoader.item.imageCapture.capture()
            }
        }
    }
}
