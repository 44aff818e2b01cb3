import QtQuick 2.12
import Zento 3.0

// An AppToolTip points at one button and dims the page around it. A tap on the dimmed page
// closes the tip; the button counts its taps whether the tip is shown or not.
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
                    onClicked: {
                        app.taps++
                        tip.close()
                    }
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
                // Shown once the page has its size.
                Component.onCompleted: open()
            }
        }
    }
}
