import QtQuick 2.12
import Zento 3.0

// What live code reloading is, how to use it, and where the project data travels.
Page {
    id: page
    objectName: "aboutPage"

    readonly property bool __ios: Qt.platform.os === "ios"
    readonly property string productUrl: __ios ? "https://zento.net/ios" : "https://zento.net"
    readonly property string productLabel: __ios ? "zento.net/ios" : "zento.net"

    title: "Zento Live"
    backgroundColor: Theme.secondaryBackgroundColor

    AppFlickable {
        anchors.fill: parent
        contentHeight: content.height

        Column {
            id: content
            width: parent.width

            InfoSection {
                title: "What is Zento Live Code Reloading"
                divider: false
                text: "Zento Live Code Reloading shows every change of your QML and JavaScript "
                      + "code on all connected devices within a second of saving it, without "
                      + "building or deploying the app. It comes free with the Zento SDK."
            }
            InfoSection {
                title: "How to use Zento Live Code Reloading"
                text: "1. Install the Zento SDK from <b><a href=\"" + page.productUrl + "\">"
                      + page.productLabel + "</a></b>.<br>"
                      + "2. Open Qt Creator.<br>"
                      + "3. Open or create a project: the Live Server starts with it.<br>"
                      + "4. Run this app and select 'Connect Desktop'.<br>"
                      + "5. Accept this client in the Live Server."
                onLinkActivated: nativeUtils.openUrl(link)
            }
            InfoSection {
                title: "Privacy"
                text: "Your project travels point to point inside your local network, between "
                      + "your development machine and this device, and nowhere else."
            }
        }
    }
}
