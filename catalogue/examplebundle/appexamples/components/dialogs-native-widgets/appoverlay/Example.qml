import QtQuick 2.12
import Zento 3.0

// An AppOverlay with a card that fades in over the page; the card's button and a tap on the
// background close it, and the page counts how often it was opened.
App {
    id: app
    objectName: "appoverlay-basic"

    property int opened: 0

    NavigationStack {
        Page {
            title: "AppOverlay"
            AppButton {
                anchors.centerIn: parent
                objectName: "showOverlayButton"
                text: "Show overlay (" + app.opened + ")"
                onClicked: overlay.open()
            }
        }
    }

    AppOverlay {
        id: overlay
        onOpened: app.opened++
        Rectangle {
            anchors.centerIn: parent
            width: dp(240); height: dp(140)
            radius: dp(8)
            color: "white"
            Column {
                anchors.centerIn: parent
                spacing: dp(8)
                AppText { anchors.horizontalCenter: parent.horizontalCenter; text: "Hello from the overlay" }
                AppButton { anchors.horizontalCenter: parent.horizontalCenter; text: "Close"; onClicked: overlay.close() }
            }
        }
    }
}
