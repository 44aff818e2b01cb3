import QtQuick 2.12
import Zento 3.0

// An AppSlider sets the size of a circle.
App {
    id: app
    objectName: "appslider-basic"

    NavigationStack {
        Page {
            title: "AppSlider"

            Rectangle {
                anchors.centerIn: parent
                width: dp(20 + slider.value * 180); height: width; radius: width / 2
                color: Theme.tintColor
            }

            Column {
                anchors { bottom: parent.bottom; horizontalCenter: parent.horizontalCenter; bottomMargin: dp(20) }
                spacing: dp(8)
                AppText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Size: " + Math.round(slider.value * 100) + "%"
                }
                AppSlider {
                    id: slider
                    width: dp(260)
                    value: 0.5
                }
            }
        }
    }
}
