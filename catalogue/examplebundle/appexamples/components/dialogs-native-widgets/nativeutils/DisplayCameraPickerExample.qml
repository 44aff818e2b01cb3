import QtQuick 2.12
import Zento 3.0

// NativeUtils.displayCameraPicker: takes a photo with the device's camera app and shows it.
App {
    id: app
    objectName: "nativeutils-displaycamerapicker"

    property string photo: ""
    property string status: "No photo yet"

    Connections {
        target: nativeUtils
        function onCameraPickerFinished(accepted, path) {
            app.photo = accepted ? path : ""
            app.status = accepted ? "Photo taken" : "No photo (cancelled or no camera here)"
        }
    }

    NavigationStack {
        Page {
            title: "Camera Picker"
            Column {
                anchors.fill: parent
                anchors.margins: dp(16)
                spacing: dp(12)
                AppButton { text: "Take a photo"; onClicked: nativeUtils.displayCameraPicker() }
                AppText { text: app.status }
                AppImage {
                    width: parent.width
                    height: dp(240)
                    fillMode: Image.PreserveAspectFit
                    source: (app.photo.indexOf("/") === 0 ? "file://" : "") + app.photo
                    visible: app.photo !== ""
                }
            }
        }
    }
}
