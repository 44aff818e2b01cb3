import QtQuick 2.12
import Zento 3.0

// A box that the Drag attached property moves with the mouse or a finger, kept inside the
// page; the label shows its position.
App {
    id: app
    objectName: "drag-basic"

    NavigationStack {
        Page {
            id: page
            title: "Drag"

            Rectangle {
                id: box
                x: dp(40)
                y: dp(80)
                width: dp(80)
                height: dp(80)
                radius: dp(8)
                color: dragArea.drag.active ? "#e53935" : Theme.tintColor
                Drag.active: dragArea.drag.active

                MouseArea {
                    id: dragArea
                    anchors.fill: parent
                    drag.target: box
                    drag.minimumX: 0
                    drag.minimumY: 0
                    drag.maximumX: page.width - box.width
                    drag.maximumY: page.height - box.height
                }
            }
            AppText {
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.top: parent.top
                anchors.topMargin: dp(16)
                text: "Drag the box: " + Math.round(box.x) + ", " + Math.round(box.y)
            }
        }
    }
}
