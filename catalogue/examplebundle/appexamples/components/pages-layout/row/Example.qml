import QtQuick 2.12
import Zento 3.0

// Items placed beside each other by a Row; the slider sets the spacing between them.
App {
    id: app
    objectName: "row-basic"

    NavigationStack {
        Page {
            title: "Row"

            Row {
                anchors.centerIn: parent
                spacing: slider.value

                Repeater {
                    model: ["#e53935", "#43a047", "#1e88e5", "#fdd835"]
                    Rectangle {
                        width: dp(48); height: dp(80); radius: dp(4)
                        color: modelData
                    }
                }
            }

            AppSlider {
                id: slider
                anchors { bottom: parent.bottom; horizontalCenter: parent.horizontalCenter; bottomMargin: dp(24) }
                width: parent.width - dp(40)
                from: 0; to: dp(30)
                value: dp(10)
            }
        }
    }
}
