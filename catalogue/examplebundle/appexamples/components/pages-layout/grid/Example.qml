import QtQuick 2.12
import Zento 3.0

// A Grid places its tiles in rows and columns; the slider sets how many columns it has.
App {
    id: app
    objectName: "grid-basic"

    NavigationStack {
        Page {
            title: "Grid: " + grid.columns + " columns"

            Grid {
                id: grid
                anchors { top: parent.top; horizontalCenter: parent.horizontalCenter; topMargin: dp(16) }
                columns: Math.round(slider.value)
                spacing: dp(6)

                Repeater {
                    model: 12
                    Rectangle {
                        width: dp(48); height: width; radius: dp(4)
                        color: Qt.hsla(index / 12, 0.6, 0.55, 1)
                        AppText { anchors.centerIn: parent; color: "white"; text: index + 1 }
                    }
                }
            }

            AppSlider {
                id: slider
                anchors { bottom: parent.bottom; horizontalCenter: parent.horizontalCenter; bottomMargin: dp(24) }
                width: parent.width - dp(40)
                from: 1; to: 6; stepSize: 1
                value: 4
            }
        }
    }
}
