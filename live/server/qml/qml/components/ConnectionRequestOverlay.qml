import QtQuick 2.12
import Zento 3.0
import "ClientIcons.js" as ClientIcons
import "Usage.js" as Usage

// Asks the user whether a new device may connect, or tells that a device's app is outdated.
// It shows the manager's current request; later requests wait behind it.
Rectangle {
    id: overlay

    property var manager: null
    property var tracking: null
    readonly property var request: manager ? manager.pendingRequest : ({})
    readonly property bool outdated: request.kind === "outdated"
    readonly property string deviceName: request.name || ""
    // The request whose "new request" event went out last.
    property string __shownRequest: ""

    visible: request.kind !== undefined
    color: "#fff"

    onRequestChanged: {
        if (request.kind === undefined) {
            __shownRequest = ""
            return
        }
        var key = JSON.stringify(request)
        if (key === __shownRequest)
            return
        __shownRequest = key
        // From the request itself: the bindings on it may not have followed yet.
        Usage.send(tracking, "LS: New Connection Request",
                   { "deviceModel": request.name || "", "outdated": request.kind === "outdated" })
    }
    Component.onCompleted: requestChanged()

    function accept() {
        Usage.send(tracking, "LS: Accept Connection Request", { "deviceModel": deviceName })
        manager.acceptPendingRequest()
    }

    function deny() {
        Usage.send(tracking, "LS: Deny Connection Request", { "deviceModel": deviceName })
        manager.declinePendingRequest()
    }

    // Clicks do not reach the window underneath.
    MouseArea {
        anchors.fill: parent
    }

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 40, 420)
        spacing: 16

        Icon {
            objectName: "requestIcon"
            anchors.horizontalCenter: parent.horizontalCenter
            icon: IconType[ClientIcons.forName(overlay.deviceName, "mobilephone").icon]
            color: "#222"
            size: 48
        }
        AppText {
            anchors.horizontalCenter: parent.horizontalCenter
            color: "#222"
            text: "New connection request:"
        }
        AppText {
            objectName: "requestName"
            anchors.horizontalCenter: parent.horizontalCenter
            color: "#222"
            font.bold: true
            // A device's name is shown as text, never as markup.
            textFormat: Text.PlainText
            text: overlay.deviceName
        }
        AppText {
            objectName: "outdatedText"
            visible: overlay.outdated
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            color: "#222"
            textFormat: Text.RichText
            text: "<strong>Incompatible version!</strong><br>Please update the Zento Live app on"
                  + " your mobile device!"
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 12

            AppButton {
                objectName: "acceptButton"
                visible: !overlay.outdated
                text: "Accept"
                onClicked: overlay.accept()
            }
            AppButton {
                objectName: "denyButton"
                visible: !overlay.outdated
                text: "Don't Connect"
                backgroundColor: Config.secondaryButtonColor
                onClicked: overlay.deny()
            }
            AppButton {
                objectName: "okButton"
                visible: overlay.outdated
                text: "Ok"
                onClicked: overlay.manager.declinePendingRequest()
            }
        }
    }
}
