import QtQuick 2.12
import QtQuick.Controls 2.12 as QC2
import Zento 3.0

// The first start of the server: a welcome over the window while the desktop client starts.
Rectangle {
    id: overlay

    property var manager: null
    property bool onWindows: false
    property string status: "Initializing ..."

    signal finished

    visible: false
    color: Config.backgroundColor

    function run() {
        status = "Initializing ..."
        visible = true
        steps.step = 0
        steps.interval = onWindows ? 6000 : 1000
        steps.start()
    }

    Timer {
        id: steps
        property int step: 0
        onTriggered: {
            if (step === 0) {
                overlay.status = "Starting desktop client ..."
                step = 1
                interval = 1500
                start()
            } else if (step === 1) {
                overlay.manager.startLocalClient()
                step = 2
                interval = overlay.onWindows ? 5000 : 3000
                start()
            } else {
                overlay.visible = false
                overlay.finished()
            }
        }
    }

    MouseArea {
        anchors.fill: parent
    }

    Column {
        anchors.centerIn: parent
        width: parent.width - 80
        spacing: 14

        AppText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Zento QML Hot Reload"
            color: Config.textColor
            fontSize: 24
            font.bold: true
        }
        AppText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Create apps and games with QML Hot Reload."
            color: Config.textColor
            fontSize: 14
        }
        AppText {
            objectName: "firstStartStatus"
            anchors.horizontalCenter: parent.horizontalCenter
            text: overlay.status
            color: Config.textColor
            fontSize: 13
        }
        QC2.ProgressBar {
            width: parent.width
            indeterminate: overlay.visible
        }
    }

    AppText {
        visible: overlay.onWindows
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottomMargin: 20
        color: Config.textColor
        fontSize: 12
        text: "Please allow the Live Server through your firewall when asked."
    }
}
