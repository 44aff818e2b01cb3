import QtQuick 2.12
import Zento 3.0

// What to check when the client does not find or reach the live server. Seven quick taps on
// the device address ask for a server address to connect to directly.
Page {
    id: page
    objectName: "cantConnectPage"

    property var startScreen: null
    readonly property string supportMail: "support@zento.net"
    property int ipTapCount: 0
    readonly property string deviceIp: startScreen && startScreen.networkInfo
                                       ? startScreen.networkInfo.ip() : ""
    readonly property bool __ios: Qt.platform.os === "ios"
    readonly property bool __mobile: __ios || Qt.platform.os === "android"

    title: "Connection Help"
    backgroundColor: Theme.secondaryBackgroundColor

    function escaped(text) {
        return String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
    }

    function deviceIpTapped() {
        ipTapCount += 1
        tapTimer.restart()
        if (ipTapCount < 7)
            return
        startScreen.textInputOrigin = "hiddenConnect"
        nativeUtils.displayTextInput("Connect to WebSocket",
                                     "Enter the WebSocket address of your Live Server:",
                                     "[IP]:[PORT]", startScreen.storage.text("customServerIp"))
    }

    Timer {
        id: tapTimer
        objectName: "tapTimer"
        interval: 500
        onTriggered: {
            if (page.ipTapCount <= 7)
                page.ipTapCount = 0
        }
    }

    AppFlickable {
        anchors.fill: parent
        contentHeight: content.height

        Column {
            id: content
            width: parent.width

            InfoSection {
                visible: page.__ios
                divider: false
                title: "Networking Permission"
                text: "Allow this app to find and connect to devices on your local network when "
                      + "it asks. If you declined, turn on 'Local Network' for this app in the "
                      + "phone's Settings, under Privacy."
            }
            InfoSection {
                divider: false
                title: "Start Live Server"
                text: "The Live Server must run on your PC. Start it with the 'LIVE' run button "
                      + "of Qt Creator."
            }
            InfoSection {
                title: "Local Network"
                text: "Your PC and this device must be connected to the same local network."
            }
            InfoSection {
                title: "Accept Client Connection"
                text: "When the Live Server asks whether to accept this new client, accept it."
            }
            InfoSection {
                title: "Network Adapter"
                text: "The Live Server picks a default network adapter. If it picks the wrong "
                      + "one, the client stays stuck after the server answered its search. "
                      + "Choose the right adapter in the Live Server's settings."
            }
            InfoSection {
                title: "Windows Firewall"
                text: "Allow the Live Server through the Windows Firewall when it asks."
            }
            InfoSection {
                title: "Zento Version"
                text: "This app version requires Zento version <strong>2.16.0</strong> or higher "
                      + "installed on your desktop."
            }
            InfoSection {
                title: "Ports 6789 (UDP) and 6790 (UPD)"
                text: "This app and the Live Server perform a UPD handshake on ports 6789 and "
                      + "6790. Those ports could be blocked in your network, or blocked on your "
                      + "mobile device itself."
            }
            AppText {
                id: deviceIpText
                objectName: "deviceIpText"
                x: Theme.dp(Theme.contentPadding)
                width: parent.width - 2 * x
                bottomPadding: Theme.dp(10)
                wrapMode: Text.WordWrap
                textFormat: Text.RichText
                color: Theme.textColor
                text: "Device IP: <strong>" + page.deviceIp + "</strong><br>"
                      + "If no address is shown here, please contact our support."

                MouseArea {
                    anchors.fill: parent
                    onClicked: page.deviceIpTapped()
                }
            }
            InfoSection {
                visible: !page.__mobile
                title: "Cache Directory"
                text: "The Live Client requires a writable project cache data location. If the "
                      + "following path is not writeable on your system, you can provide another "
                      + "one during initialization.<br><br>Current cache data location:<br>"
                      + page.escaped(zentoLiveClient.cacheDirectory)
            }
            InfoSection {
                objectName: "supportSection"
                title: "The tips above don't help"
                text: "Please write to our support at <b>" + page.supportMail + "</b>."
                clickable: true
                onClicked: nativeUtils.sendEmail(page.supportMail, "Zento Live Client Issue",
                                                 "Describe your issue:")
            }
        }
    }
}
