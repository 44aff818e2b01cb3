import QtQuick 2.12
import Zento 3.0

// Two cards moved by DragHandler: one freely, one only along the x axis. The label counts
// the finished drags.
App {
    id: app
    objectName: "draghandler-basic"

    property int drags: 0

    NavigationStack {
        Page {
            title: "DragHandler"

            Rectangle {
                x: dp(30); y: dp(80)
                width: dp(100); height: dp(100)
                radius: dp(10)
                color: freeDrag.active ? "#8e24aa" : Theme.tintColor
                AppText { anchors.centerIn: parent; color: "white"; text: "Free" }
                DragHandler {
                    id: freeDrag
                    onActiveChanged: if (!active) app.drags++
                }
            }
            Rectangle {
                x: dp(30); y: dp(240)
                width: dp(100); height: dp(60)
                radius: dp(10)
                color: xDrag.active ? "#8e24aa" : "#43a047"
                AppText { anchors.centerIn: parent; color: "white"; text: "x only" }
                DragHandler {
                    id: xDrag
                    yAxis.enabled: false
                    onActiveChanged: if (!active) app.drags++
                }
            }
            AppText {
                anchors.bottom: parent.bottom
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottomMargin: dp(16)
                text: "Finished drags: " + app.drags
            }
        }
    }
}
