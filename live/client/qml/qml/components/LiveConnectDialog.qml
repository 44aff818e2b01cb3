import QtQuick 2.12
import Zento 3.0

// The cover shown while the client searches and connects; it turns into the failure notice
// with a way to the connection help.
Item {
    id: dialog

    readonly property bool failed: __failed
    readonly property bool isOpen: __open
    property bool __failed: false
    property bool __open: false

    signal closing
    signal troubleshootClicked

    visible: opacity > 0
    opacity: 0

    Behavior on opacity {
        id: fade
        NumberAnimation { duration: 200 }
    }

    function open() {
        __open = true
        __failed = false
        fade.enabled = true
        opacity = 1
    }

    function close() {
        __open = false
        closing()
        fade.enabled = true
        opacity = 0
    }

    function closeImmediately() {
        __open = false
        closing()
        fade.enabled = false
        opacity = 0
        fade.enabled = true
    }

    function connectionFailed() {
        __failed = true
    }

    Rectangle {
        anchors.fill: parent
        color: "#303030"
    }

    // A tap outside the panel closes the dialog.
    MouseArea {
        anchors.fill: parent
        onClicked: dialog.close()
    }

    Rectangle {
        id: panel
        objectName: "connectPanel"
        anchors.centerIn: parent
        width: Theme.dp(200)
        height: Theme.dp(200)
        radius: Theme.dp(20)
        color: "#3a3a3a"

        MouseArea {
            anchors.fill: parent
        }

        Column {
            anchors.centerIn: parent
            spacing: Theme.dp(10)

            Icon {
                anchors.horizontalCenter: parent.horizontalCenter
                icon: IconType.desktop
                size: Theme.dp(60)
                color: "#a1a0a5"
            }

            AppText {
                id: connectingText
                objectName: "connectingText"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: !dialog.__failed
                color: "white"
                text: "Connecting"

                SequentialAnimation on opacity {
                    running: dialog.__open && !dialog.__failed
                    loops: Animation.Infinite
                    NumberAnimation { from: 1; to: 0.2; duration: 500 }
                    NumberAnimation { from: 0.2; to: 1; duration: 500 }
                }
            }

            AppText {
                objectName: "failedText"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: dialog.__failed
                color: "white"
                text: "Could not connect"
            }

            AppButton {
                objectName: "troubleshootButton"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: dialog.__failed
                text: "Troubleshoot"
                onClicked: dialog.troubleshootClicked()
            }
        }
    }

    Connections {
        target: zentoLiveClient
        function onCurrentDemoExampleChanges() {
            var current = zentoLiveClient.currentDemoExample
            if (current === undefined || current === null)
                dialog.closeImmediately()
        }
    }
}
