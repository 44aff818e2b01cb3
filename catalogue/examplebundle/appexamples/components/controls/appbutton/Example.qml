import QtQuick 2.12
import Zento 3.0

// Buttons in their flat, normal and disabled styles; each tap is counted.
App {
    id: app
    objectName: "appbutton-basic"

    property int taps: 0

    NavigationStack {
        Page {
            title: "AppButton"

            Column {
                anchors.centerIn: parent
                spacing: dp(12)

                AppButton {
                    objectName: "normalButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Tap me"
                    flat: false
                    onClicked: app.taps++
                }
                AppButton {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Flat button"
                    flat: true
                    onClicked: app.taps++
                }
                AppButton {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Disabled"
                    enabled: false
                }
                AppText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Taps: " + app.taps
                }
            }
        }
    }
}
