import QtQuick 2.12
import Zento 3.0

// A MultiPointTouchArea that follows up to three fingers with coloured circles and counts
// the touching points (the mouse acts as one finger).
App {
    id: app
    objectName: "multipointtoucharea-basic"

    NavigationStack {
        Page {
            title: "MultiPointTouchArea"

            MultiPointTouchArea {
                id: touchArea
                anchors.fill: parent
                mouseEnabled: true
                maximumTouchPoints: 3
                touchPoints: [
                    TouchPoint { id: p1 },
                    TouchPoint { id: p2 },
                    TouchPoint { id: p3 }
                ]
            }
            Repeater {
                model: [{"point": p1, "color": "#e53935"}, {"point": p2, "color": "#43a047"},
                        {"point": p3, "color": "#1e88e5"}]
                Rectangle {
                    visible: modelData.point.pressed
                    width: dp(60); height: width; radius: width / 2
                    x: modelData.point.x - width / 2
                    y: modelData.point.y - height / 2
                    color: modelData.color
                }
            }
            AppText {
                anchors.centerIn: parent
                text: "Touching points: " + ((p1.pressed ? 1 : 0) + (p2.pressed ? 1 : 0) + (p3.pressed ? 1 : 0))
            }
        }
    }
}
