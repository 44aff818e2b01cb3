import QtQuick 2.12
import Zento 3.0

Page {
    Column {
        anchors.centerIn: parent
        spacing: dp(16)

        AppActivityIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
        }
        AppButton {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Open modal"
            onClicked: modal.open()
        }
    }

    AppModal {
        id: modal
        fullscreen: false
        modalHeight: dp(260)

        Column {
            anchors.centerIn: parent
            spacing: dp(12)
            AppText {
                text: "A modal sheet over the page."
            }
            AppButton {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Close"
                onClicked: modal.close()
            }
        }
    }
}
