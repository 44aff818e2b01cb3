import QtQuick 2.12
import Zento 3.0

// Tapping the picture opens it full screen with the PictureViewer; tapping there closes it.
App {
    id: app
    objectName: "pictureviewer-basic"

    NavigationStack {
        Page {
            title: "PictureViewer"

            Column {
                anchors.centerIn: parent
                spacing: dp(12)

                AppImage {
                    id: thumbnail
                    width: dp(200); height: dp(125)
                    fillMode: Image.PreserveAspectCrop
                    source: "landscape.png"
                    MouseArea {
                        anchors.fill: parent
                        onClicked: PictureViewer.show(app, thumbnail.source)
                    }
                }
                AppText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: PictureViewer.isOpen ? "Shown full screen" : "Tap the picture"
                }
            }
        }
    }
}
