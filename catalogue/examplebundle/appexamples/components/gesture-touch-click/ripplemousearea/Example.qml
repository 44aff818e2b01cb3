import QtQuick 2.12
import Zento 3.0

// Cards with the ripple touch feedback of RippleMouseArea: one from the touch point, one from
// the centre, one in a circle; each tap is counted.
App {
    id: app
    objectName: "ripplemousearea-basic"

    property int taps: 0

    NavigationStack {
        Page {
            title: "RippleMouseArea"

            Column {
                anchors.centerIn: parent
                spacing: dp(16)
                Repeater {
                    model: [{"text": "From the touch point", "centre": false, "circle": false},
                            {"text": "From the centre", "centre": true, "circle": false},
                            {"text": "Circular", "centre": true, "circle": true}]
                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: modelData.circle ? dp(90) : dp(220)
                        height: modelData.circle ? dp(90) : dp(64)
                        radius: modelData.circle ? width / 2 : dp(4)
                        color: "#eceff1"
                        AppText { anchors.centerIn: parent; text: modelData.text; font.pixelSize: sp(12) }
                        RippleMouseArea {
                            anchors.fill: parent
                            centerAnimation: modelData.centre
                            circularBackground: modelData.circle
                            fillColor: Qt.rgba(0.1, 0.5, 0.9, 0.3)
                            onClicked: app.taps++
                        }
                    }
                }
                AppText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Taps: " + app.taps
                }
            }
        }
    }
}
