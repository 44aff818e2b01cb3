import QtQuick 2.12
import Zento 3.0

// Reads the PinchEvent of each pinch step: its scale, angle and centre are shown and applied
// to the square by hand.
App {
    id: app
    objectName: "pinchevent-basic"

    property string lastPinch: "Pinch with two fingers"

    NavigationStack {
        Page {
            title: "PinchEvent"

            Rectangle {
                id: square
                anchors.centerIn: parent
                width: dp(120); height: dp(120)
                color: "#00897b"
                property real startScale: 1
                property real startRotation: 0
            }
            PinchArea {
                anchors.fill: parent
                onPinchStarted: {
                    square.startScale = square.scale
                    square.startRotation = square.rotation
                }
                onPinchUpdated: {
                    square.scale = Math.max(0.3, square.startScale * pinch.scale)
                    square.rotation = square.startRotation + pinch.rotation
                    app.lastPinch = "scale " + pinch.scale.toFixed(2) + ", angle "
                            + Math.round(pinch.angle) + "°, centre " + Math.round(pinch.center.x)
                            + ", " + Math.round(pinch.center.y) + ", points " + pinch.pointCount
                }
            }
            AppText {
                anchors.top: parent.top
                anchors.topMargin: dp(16)
                anchors.horizontalCenter: parent.horizontalCenter
                text: app.lastPinch
            }
        }
    }
}
