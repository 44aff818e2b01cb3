import QtQuick 2.12
import Zento 3.0

// A repeating Timer drives a stopwatch, and a single-shot Timer runs code once after a delay.
App {
    id: app
    objectName: "timer-basic"

    property int tenths: 0
    property string delayedText: ""

    Timer {
        id: stopwatch
        interval: 100
        repeat: true
        onTriggered: app.tenths++
    }

    Timer {
        id: delayed
        interval: 2000
        onTriggered: app.delayedText = "Two seconds have passed."
    }

    NavigationStack {
        Page {
            title: "Timer"

            Column {
                anchors.centerIn: parent
                spacing: dp(16)

                AppText {
                    objectName: "timeText"
                    anchors.horizontalCenter: parent.horizontalCenter
                    font.pixelSize: sp(40)
                    text: (app.tenths / 10).toFixed(1) + " s"
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: dp(8)
                    AppButton {
                        objectName: "startStopButton"
                        text: stopwatch.running ? "Stop" : "Start"
                        onClicked: stopwatch.running = !stopwatch.running
                    }
                    AppButton {
                        text: "Reset"
                        flat: true
                        onClicked: app.tenths = 0
                    }
                }
                AppButton {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Run code in 2 seconds"
                    onClicked: {
                        app.delayedText = "Waiting..."
                        delayed.restart()
                    }
                }
                AppText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: app.delayedText
                }
            }
        }
    }

    Component.onCompleted: stopwatch.start()
}
