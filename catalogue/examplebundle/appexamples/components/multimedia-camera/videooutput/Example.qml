import QtQuick 2.12
import QtMultimedia 5.12
import Zento 3.0

// A VideoOutput shows the frames of a MediaPlayer (or a camera) with a fill mode and an
// orientation of its own; the buttons change both.
App {
    id: app
    objectName: "videooutput-basic"

    readonly property var fillModes: [VideoOutput.PreserveAspectFit, VideoOutput.PreserveAspectCrop, VideoOutput.Stretch]
    readonly property var fillModeNames: ["fit", "crop", "stretch"]
    property int fillModeIndex: 0

    MediaPlayer {
        id: player
        source: "clip.ogv"
        autoPlay: true
        loops: MediaPlayer.Infinite
    }

    NavigationStack {
        Page {
            title: "VideoOutput"

            Column {
                anchors.centerIn: parent
                spacing: dp(12)

                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: dp(260); height: dp(160)
                    color: "#263238"
                    VideoOutput {
                        id: output
                        anchors.fill: parent
                        source: player
                        fillMode: app.fillModes[app.fillModeIndex]
                    }
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: dp(8)
                    AppButton { text: "Fill: " + app.fillModeNames[app.fillModeIndex]; onClicked: app.fillModeIndex = (app.fillModeIndex + 1) % 3 }
                    AppButton { text: "Turn"; onClicked: output.orientation = (output.orientation + 90) % 360 }
                }
                AppText { anchors.horizontalCenter: parent.horizontalCenter; text: "Turned by " + output.orientation + "°" }
            }
        }
    }
}
