import QtQuick 2.12
import Zento 3.0

// An ActivityIndicatorBarItem in the navigation bar that spins while a pretend download runs;
// the button starts it and the timer ends it.
App {
    id: app
    objectName: "activityindicatorbaritem-basic"

    property int loads: 0

    NavigationStack {
        Page {
            title: "Activity Indicator"
            rightBarItem: ActivityIndicatorBarItem {
                visible: loading.running
                animating: loading.running
            }

            Timer {
                id: loading
                interval: 1500
                onTriggered: app.loads++
            }
            Column {
                anchors.centerIn: parent
                spacing: dp(12)
                AppButton {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: loading.running ? "Loading..." : "Load data"
                    enabled: !loading.running
                    onClicked: loading.start()
                }
                AppText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Finished loads: " + app.loads
                }
            }
        }
    }
}
