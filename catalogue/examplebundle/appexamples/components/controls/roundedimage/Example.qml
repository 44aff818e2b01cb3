import QtQuick 2.12
import Zento 3.0

// RoundedImages: a picture with round corners whose radius the slider sets, and one cut to a
// circle.
App {
    id: app
    objectName: "roundedimage-basic"

    NavigationStack {
        Page {
            title: "RoundedImage"

            Column {
                anchors.centerIn: parent
                spacing: dp(16)

                RoundedImage {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: dp(240); height: dp(150)
                    fillMode: Image.PreserveAspectCrop
                    source: "landscape.png"
                    radius: slider.value
                }
                RoundedImage {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: dp(90); height: width
                    fillMode: Image.PreserveAspectCrop
                    source: "landscape.png"
                    radius: width / 2
                }
                AppSlider {
                    id: slider
                    width: dp(240)
                    from: 0; to: dp(75)
                    value: dp(16)
                }
                AppText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Corner radius: " + Math.round(slider.value)
                }
            }
        }
    }
}
