import QtQuick 2.12
import Zento 3.0

// A PointHandler that draws a ring under every pressed finger or the mouse and shows where
// the point is.
App {
    id: app
    objectName: "pointhandler-basic"

    NavigationStack {
        Page {
            id: page
            title: "PointHandler"

            PointHandler {
                id: handler
                acceptedButtons: Qt.LeftButton
            }
            Rectangle {
                visible: handler.active
                width: dp(70); height: width; radius: width / 2
                x: handler.point.position.x - width / 2
                y: handler.point.position.y - height / 2
                color: "transparent"
                border.width: dp(4)
                border.color: Theme.tintColor
            }
            AppText {
                anchors.centerIn: parent
                text: handler.active ? "Point at " + Math.round(handler.point.position.x) + ", "
                                       + Math.round(handler.point.position.y)
                                     : "Press anywhere"
            }
        }
    }
}
