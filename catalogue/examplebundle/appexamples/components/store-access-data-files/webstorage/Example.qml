import QtQuick 2.12
import Zento 3.0

// WebStorage keeps values like Storage and also at the game network, so that they follow the
// user to every device: a note and a counter of app starts, shared by all devices of the user.
// The game's id, secret and the game network's address are settings of this example; without
// an address the values stay on this device until one is set.
App {
    id: app
    objectName: "webstorage-basic"

    // Settings of the example: your game's id and secret and the game network's address.
    property int gameId: 0
    property string gameSecret: ""
    property string gameNetworkUrl: ""

    ZentoGameNetwork {
        id: gameNetwork
        gameId: app.gameId
        secret: app.gameSecret
        hostingUrl: app.gameNetworkUrl
        autoLogin: app.gameId > 0 && app.gameNetworkUrl !== ""
    }

    WebStorage {
        id: webStorage
        databaseName: "webstorage_example"

        // Another device changed a value in the meantime: both versions were merged.
        onWriteConflict: status.text = "Merged the change of \"" + data.key + "\" from another device"
        onReadValueFinished: app.showValues()
        onWriteValueFinished: app.showValues()
    }

    function showValues() {
        note.text = webStorage.getValue("note") || ""
        starts.text = "App starts on all devices: " + (webStorage.getValue("starts") || 0)
    }

    Component.onCompleted: {
        webStorage.setValue("starts", (webStorage.getValue("starts") || 0) + 1)
        showValues()
    }

    NavigationStack {
        Page {
            title: "WebStorage"

            Column {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                anchors.margins: dp(16)
                spacing: dp(12)

                AppText { id: starts; width: parent.width }
                AppTextField {
                    id: note
                    width: parent.width
                    placeholderText: "A note for all your devices"
                }
                Row {
                    spacing: dp(8)
                    AppButton {
                        text: "Save note"
                        onClicked: webStorage.setValue("note", note.text)
                    }
                    AppButton {
                        text: "Sync now"
                        flat: true
                        onClicked: webStorage.synchWithServer()
                    }
                }
                AppText {
                    id: status
                    width: parent.width
                    wrapMode: Text.WordWrap
                    color: Theme.secondaryTextColor
                    text: !gameNetwork.authenticated ? "Stored on this device; it syncs once the game network is set up."
                                                      : webStorage.inServerSync ? "In sync with the game network"
                                                                                : "Syncing..."
                }
            }
        }
    }
}
