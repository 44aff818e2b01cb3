import QtQuick 2.12
import QtGraphicalEffects 1.12
import Zento 3.0

// A frosted-glass look: the content behind a panel is blurred with FastBlur, and the slider
// sets how strong the blur is.
App {
    id: app
    objectName: "stylingblur-basic"

    NavigationStack {
        Page {
            title: "Blur"

            Item {
                id: scenery
                anchors.fill: parent

                Rectangle {
                    anchors.fill: parent
                    gradient: Gradient {
                        GradientStop { position: 0; color: Theme.tintColor }
                        GradientStop { position: 1; color: "#ffb74d" }
                    }
                }
                Repeater {
                    model: 6
                    Rectangle {
                        x: (index % 3) * parent.width / 3 + dp(20)
                        y: Math.floor(index / 3) * dp(120) + dp(30)
                        width: dp(60); height: width; radius: width / 2
                        color: index % 2 ? "white" : "#263238"
                    }
                }
            }

            FastBlur {
                id: blur
                anchors.fill: scenery
                source: scenery
                radius: slider.value * 64
            }

            AppPaper {
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                anchors.margins: dp(16)
                height: dp(96)
                radius: dp(8)

                Column {
                    anchors.centerIn: parent
                    width: parent.width - dp(32)
                    AppText { text: "Blur radius: " + Math.round(blur.radius) }
                    AppSlider { id: slider; width: parent.width; value: 0.5 }
                }
            }
        }
    }
}
