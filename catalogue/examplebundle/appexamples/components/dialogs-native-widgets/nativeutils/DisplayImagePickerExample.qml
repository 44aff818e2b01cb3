import QtQuick 2.12
import Zento 3.0

// NativeUtils.displayImagePicker: chooses a picture from the gallery (an open-file dialog on
// desktops) and shows it.
App {
    id: app
    objectName: "nativeutils-displayimagepicker"

    property string picture: ""

    Connections {
        target: nativeUtils
        function onImagePickerFinished(accepted, path) {
            if (accepted)
                app.picture = path
        }
    }

    NavigationStack {
        Page {
            title: "Image Picker"
            Column {
                anchors.fill: parent
                anchors.margins: dp(16)
                spacing: dp(12)
                AppButton { text: "Choose a picture"; onClicked: nativeUtils.displayImagePicker("Choose a picture") }
                AppText { width: parent.width; wrapMode: Text.WrapAnywhere; text: app.picture || "No picture chosen" }
                AppImage {
                    width: parent.width
                    height: dp(240)
                    fillMode: Image.PreserveAspectFit
                    source: (app.picture.indexOf("/") === 0 ? "file://" : "") + app.picture
                    visible: app.picture !== ""
                }
            }
        }
    }
}
