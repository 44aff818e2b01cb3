import QtQuick 2.12
import QtMultimedia 5.12
import Zento 3.0

// The camera's picture; without a camera the page says so instead of opening one.
Page {
    readonly property bool hasCamera: QtMultimedia.availableCameras.length > 0

    Loader {
        anchors.fill: parent
        active: parent.hasCamera
        sourceComponent: Item {
            Camera {
                id: camera
            }
            VideoOutput {
                anchors.fill: parent
                source: camera
                fillMode: VideoOutput.PreserveAspectCrop
                autoOrientation: true
            }
        }
    }

    Column {
        anchors.centerIn: parent
        spacing: dp(12)
        visible: !parent.hasCamera
        Icon {
            anchors.horizontalCenter: parent.horizontalCenter
            icon: IconType.camera
            size: dp(60)
            color: Theme.secondaryTextColor
        }
        AppText {
            text: "No camera on this device."
            color: Theme.secondaryTextColor
        }
    }
}
