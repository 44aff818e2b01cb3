import QtQuick 2.12
import Zento 3.0

// AppImages with a default picture: the profile picture shows the placeholder until a photo
// is chosen, and goes back to it when the photo is removed or cannot be loaded.
App {
    id: app
    objectName: "appimage-basic"

    NavigationStack {
        Page {
            title: "AppImage"

            Column {
                anchors.centerIn: parent
                spacing: dp(12)

                AppImage {
                    id: picture
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: dp(160); height: dp(160)
                    fillMode: Image.PreserveAspectCrop
                    defaultSource: "placeholder.png"
                }
                AppText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: picture.error ? "No photo yet: the default picture is shown" : "Your photo"
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: dp(8)
                    AppButton {
                        text: "Choose photo"
                        onClicked: picture.source = "landscape.png"
                    }
                    AppButton {
                        text: "Remove"
                        flat: true
                        onClicked: picture.source = picture.defaultSource
                    }
                }
            }
        }
    }
}
