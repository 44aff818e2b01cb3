import QtQuick 2.12
import Zento 3.0
import "Usage.js" as Usage

// The settings page over the window: the network adapter offered to clients, the server's
// port and the versions.
Rectangle {
    id: settingsPage

    property var networkInfo: null
    property var tracking: null
    property int port: 0
    property string versionName: ""
    property string versionCode: ""
    property string sdkVersion: ""
    property string sdkVersionReference: ""
    property bool advancedMode: false
    readonly property alias adapterBox: adapterBox

    visible: false
    color: Config.backgroundColor

    // The entry whose address is the offered address ("10.0.0.1" is not "10.0.0.12"), else the
    // first.
    function indexForAddress(entries, address) {
        for (var i = 0; i < entries.length; ++i) {
            if (entries[i].split(" @ ")[0] === address)
                return i
        }
        return 0
    }

    function open() {
        var entries = networkInfo ? networkInfo.ipList() : []
        adapterBox.model = entries
        adapterBox.currentIndex = entries.length > 0
                ? indexForAddress(entries, networkInfo.ip()) : -1
        visible = true
    }

    function save() {
        Usage.send(tracking, "LS: Save Settings")
        if (adapterBox.currentIndex >= 0)
            networkInfo.storeAdapter(adapterBox.currentText.split(" @ ")[0])
        visible = false
    }

    function cancel() {
        Usage.send(tracking, "LS: Cancel Settings")
        visible = false
    }

    // Clicks do not reach the window underneath.
    MouseArea {
        anchors.fill: parent
    }

    Flickable {
        anchors.fill: parent
        anchors.margins: 20
        anchors.bottomMargin: 70
        contentHeight: sections.height
        clip: true

        Column {
            id: sections
            width: parent.width
            spacing: 12

            AppText {
                text: "Network Interface"
                color: Config.tintColor
                font.bold: true
            }
            AppText {
                width: parent.width
                wrapMode: Text.WordWrap
                color: Config.textColor
                fontSize: 13
                text: "Select the network interface you want to use to connect Live Clients to"
                      + " this Live Server. Please note that Live Clients must be in the same"
                      + " network to be able to connect to the Live Server."
            }
            CustomComboBox {
                id: adapterBox
                objectName: "adapterBox"
                width: Math.min(parent.width, 420)
            }

            AppText {
                text: "WebSocket Port"
                color: Config.tintColor
                font.bold: true
            }
            AppText {
                objectName: "portText"
                width: parent.width
                wrapMode: Text.WordWrap
                color: Config.textColor
                fontSize: 13
                text: "Live Server is currently using the WebSocket port " + settingsPage.port
            }

            AppText {
                text: "About"
                color: Config.tintColor
                font.bold: true
            }
            AppText {
                objectName: "versionText"
                color: Config.textColor
                fontSize: 13
                text: "Version " + settingsPage.versionName + " (" + settingsPage.versionCode + ")"
                      + "\nZento " + settingsPage.sdkVersion + " ("
                      + settingsPage.sdkVersionReference + ")"
            }
        }
    }

    Row {
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.margins: 16
        spacing: 12

        AppButton {
            objectName: "saveButton"
            text: "Save"
            onClicked: settingsPage.save()
        }
        AppButton {
            objectName: "cancelButton"
            text: "Cancel"
            backgroundColor: Config.secondaryButtonColor
            onClicked: settingsPage.cancel()
        }
    }

    AppCheckBox {
        objectName: "advancedCheckBox"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        text: "Advanced options"
        labelFontSize: 11
        labelColorOn: Config.textColor
        labelColorOff: Config.textColor
        checked: settingsPage.advancedMode
        onClicked: settingsPage.advancedMode = checked
    }
}
