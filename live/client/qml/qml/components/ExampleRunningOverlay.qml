import QtQuick 2.12
import Zento 3.0

// Covers the start screen while a project loads and runs.
Rectangle {
    id: cover

    color: "#303030"
    opacity: 0
    visible: opacity > 0

    Behavior on opacity {
        id: fade
        NumberAnimation { duration: 200 }
    }

    function show() {
        hideDelay.stop()
        fade.enabled = false
        opacity = 1
        fade.enabled = true
    }

    function hide() {
        hideDelay.restart()
    }

    Timer {
        id: hideDelay
        interval: 500
        onTriggered: cover.opacity = 0
    }

    // Takes the taps meant for the start screen below.
    MouseArea {
        anchors.fill: parent
    }

    Column {
        anchors.centerIn: parent
        spacing: Theme.dp(10)

        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Theme.dp(80)
            height: Theme.dp(80)
            fillMode: Image.PreserveAspectFit
            source: "qrc:/assets/ZentoLiveClient.png"
        }

        AppText {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: system.desktopPlatform
            color: "white"
            text: "Project running..."
        }
    }
}
