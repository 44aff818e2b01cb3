import QtQuick 2.12
import Zento 3.0

// An AppToolTip points at one button and dims the page around it. A tap anywhere closes the
// tip; then the button counts its taps, and the tip can be shown again.
App {
    id: app
    objectName: "apptooltip-one-item"

    property int taps: 0

    NavigationStack {
        Page {
            title: "AppToolTip"

            Column {
                anchors.centerIn: parent
                spacing: dp(20)

                AppButton {
                    id: likeButton
                    objectName: "likeButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Like"
                    icon: IconType.thumbsup
                    onClicked: app.taps++
                }
                AppText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Liked " + app.taps + " times"
                }
                AppButton {
                    anchors.horizontalCenter: parent.horizontalCenter
                    flat: true
                    text: tip.isOpen ? "Hide the tip" : "Show the tip again"
                    onClicked: tip.isOpen ? tip.close() : tip.open()
                }
            }

            AppToolTip {
                id: tip
                target: likeButton
                text: "Tap here to like this page."
            }

            // The tip shows once the page is laid out, so that it finds its target.
            Timer {
                interval: 300
                running: true
                onTriggered: tip.open()
            }
        }
    }
}
