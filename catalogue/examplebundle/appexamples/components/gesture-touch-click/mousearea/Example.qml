import QtQuick 2.12
import Zento 3.0

// A MouseArea that reports clicks, double clicks, long presses and the pointer position.
App {
    id: app
    objectName: "mousearea-basic"

    property int clicks: 0
    property string lastEvent: "none yet"

    NavigationStack {
        Page {
            title: "MouseArea"

            Rectangle {
                id: area
                anchors.centerIn: parent
                width: dp(240); height: dp(160)
                radius: dp(8)
                color: mouse.pressed ? "#90caf9" : "#e3f2fd"
                AppText {
                    anchors.centerIn: parent
                    horizontalAlignment: Text.AlignHCenter
                    text: "Click, double-click or hold\nClicks: " + app.clicks
                          + "\nLast: " + app.lastEvent
                }
                MouseArea {
                    id: mouse
                    objectName: "clickArea"
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: { app.clicks++; app.lastEvent = "click" }
                    onDoubleClicked: app.lastEvent = "double click"
                    onPressAndHold: app.lastEvent = "press and hold"
                }
            }
            AppText {
                anchors.top: area.bottom
                anchors.topMargin: dp(12)
                anchors.horizontalCenter: parent.horizontalCenter
                text: mouse.containsMouse ? "Pointer at " + Math.round(mouse.mouseX) + ", "
                                            + Math.round(mouse.mouseY) : "Pointer outside"
            }
        }
    }
}
