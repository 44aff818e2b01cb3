import QtQuick 2.12
import Zento 3.0

// Locks the screen orientation with NativeUtils and shows the orientation the app has now.
App {
    id: app
    objectName: "app-orientation"

    property string chosen: "any"

    function lock(name, value) {
        nativeUtils.preferredScreenOrientation = value
        chosen = name
    }

    NavigationStack {
        Page {
            title: "Orientation"

            Column {
                anchors.centerIn: parent
                spacing: dp(12)
                AppText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: (app.portrait ? "Portrait" : "Landscape") + ", locked to: " + app.chosen
                }
                AppButton {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Portrait only"
                    onClicked: app.lock("portrait", NativeUtils.ScreenOrientationPortrait)
                }
                AppButton {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Landscape only"
                    onClicked: app.lock("landscape", NativeUtils.ScreenOrientationLandscape)
                }
                AppButton {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Any orientation"
                    onClicked: app.lock("any", NativeUtils.ScreenOrientationUnspecified)
                }
            }
        }
    }
}
