import QtQuick 2.12
import Zento 3.0

// A WikitudeArView shows an augmented reality world over the camera picture. The world is a
// web page given by its address, a setting of this example; the view reports whether the AR
// service runs on this platform.
App {
    id: app
    objectName: "wikitudearview-basic"

    // Settings of the example: the address of the AR world to show, empty by default.
    property string arWorldAddress: ""

    NavigationStack {
        Page {
            title: "WikitudeArView"

            WikitudeArView {
                id: arView
                anchors.fill: parent
                arWorldSource: app.arWorldAddress
                running: app.arWorldAddress !== "" && platformSupported
                cameraPosition: WikitudeArView.BackCamera
            }

            Column {
                anchors.centerIn: parent
                width: parent.width - dp(32)
                spacing: dp(12)

                Icon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    icon: IconType.cube
                    size: dp(64)
                    color: Theme.tintColor
                }
                AppText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: arView.platformSupported
                          ? (arView.running ? "The AR world is running." : "Set arWorldAddress to start the AR world.")
                          : "Augmented reality needs the camera of a phone: this platform has no AR service."
                }
                AppText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    color: Theme.secondaryTextColor
                    text: "Camera: " + (arView.cameraPosition === WikitudeArView.BackCamera ? "back" : "front")
                }
                AppButton {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Switch camera"
                    onClicked: arView.cameraPosition = arView.cameraPosition === WikitudeArView.BackCamera
                               ? WikitudeArView.FrontCamera : WikitudeArView.BackCamera
                }
            }
        }
    }
}
