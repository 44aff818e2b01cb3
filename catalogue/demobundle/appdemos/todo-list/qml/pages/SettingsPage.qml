import QtQuick 2.12
import Zento 3.0

// The to-do service's address; empty means the demo's sample list.
Page {
    title: "Settings"

    Column {
        anchors.fill: parent
        anchors.margins: dp(16)
        spacing: dp(12)

        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            width: dp(72)
            height: width
            source: Qt.resolvedUrl("../../assets/logo.png")
            sourceSize.width: 256
        }
        AppText {
            width: parent.width
            wrapMode: Text.WordWrap
            text: "Service address (for example http://localhost:8080). Leave it empty to use the sample list."
        }
        AppTextField {
            id: address
            objectName: "serviceAddressInput"
            width: parent.width
            inputMode: inputModeUrl
            placeholderText: "http://…"
            text: dataModel.serviceAddress
        }
        AppButton {
            objectName: "saveAddressButton"
            text: "Use this address"
            onClicked: logic.setServiceAddress(address.text)
        }
        AppText {
            width: parent.width
            wrapMode: Text.WordWrap
            color: Theme.secondaryTextColor
            text: dataModel.serviceAddress === "" ? "Using the sample list."
                                                  : "Using " + dataModel.serviceAddress
        }
    }
}
