import QtQuick 2.12
import Zento 3.0

// The desktop live client's start screen: one button that looks for the server on this
// machine, with the state of the search.
Rectangle {
    id: panelCover

    property var startScreen: null

    signal connectClicked

    color: Theme.secondaryBackgroundColor

    Rectangle {
        anchors.centerIn: parent
        width: Theme.dp(200)
        height: Math.max(Theme.dp(200), panelColumn.height + Theme.dp(40))
        radius: Theme.dp(20)
        color: "#3a3a3a"

        Column {
            id: panelColumn
            anchors.centerIn: parent
            spacing: Theme.dp(8)
            width: parent.width - Theme.dp(20)

            Icon {
                anchors.horizontalCenter: parent.horizontalCenter
                icon: IconType.wifi
                size: Theme.dp(50)
                color: "#a1a0a5"

                SequentialAnimation on opacity {
                    running: panelCover.visible
                    loops: Animation.Infinite
                    NumberAnimation { from: 1; to: 0.2; duration: 500 }
                    NumberAnimation { from: 0.2; to: 1; duration: 500 }
                }
            }

            AppButton {
                objectName: "localConnectButton"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Connect"
                onClicked: panelCover.connectClicked()
            }

            Repeater {
                model: [
                    { "text": "Searching server...", "shown": !!startScreen && startScreen.isSearchingServer },
                    { "text": "Connecting...", "shown": !!startScreen && startScreen.isConnecting },
                    { "text": "Server not connected.", "shown": !!startScreen && startScreen.isConnectionFailed },
                    // Why the server let this client go (another desktop client took its place).
                    { "text": zentoLiveClient.connectionNote, "objectName": "connectionNote",
                      "shown": zentoLiveClient.connectionNote !== "" && !!startScreen
                               && !startScreen.isSearchingServer && !startScreen.isConnecting }
                ]
                delegate: AppText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    font.pixelSize: 15
                    color: Theme.secondaryTextColor
                    objectName: modelData.objectName || ""
                    visible: modelData.shown
                    text: modelData.text
                }
            }
        }
    }
}
