import QtQuick 2.12
import Zento 3.0

// A Repeater makes one item per model entry: a row of stars for a rating set by the slider.
App {
    id: app
    objectName: "repeater-basic"

    NavigationStack {
        Page {
            title: "Repeater"

            Column {
                anchors.centerIn: parent
                spacing: dp(16)

                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: dp(4)
                    Repeater {
                        model: Math.round(slider.value)
                        Icon { icon: IconType.star; size: dp(32); color: "#ffb300" }
                    }
                }
                AppSlider {
                    id: slider
                    width: dp(240)
                    from: 0; to: 10; stepSize: 1
                    value: 4
                }
                AppText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: Math.round(slider.value) + " of 10 stars"
                }
            }
        }
    }
}
