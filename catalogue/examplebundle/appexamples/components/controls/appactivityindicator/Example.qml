import QtQuick 2.12
import Zento 3.0

// An AppActivityIndicator spins while a pretend download runs, and stops when it is done.
App {
    id: app
    objectName: "appactivityindicator-basic"

    property int progress: 0

    Timer {
        id: download
        interval: 100
        repeat: true
        onTriggered: {
            app.progress += 5
            if (app.progress >= 100)
                stop()
        }
    }

    NavigationStack {
        Page {
            title: "AppActivityIndicator"

            Column {
                anchors.centerIn: parent
                spacing: dp(16)

                AppActivityIndicator {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: dp(48); height: dp(48)
                    animating: download.running
                    hidesWhenStopped: false
                    color: download.running ? Theme.tintColor : Theme.disabledColor
                }
                AppText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: download.running ? "Downloading... " + app.progress + "%"
                                           : app.progress >= 100 ? "Done" : "Ready"
                }
                AppButton {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Start download"
                    enabled: !download.running
                    onClicked: { app.progress = 0; download.start() }
                }
            }
        }
    }
}
