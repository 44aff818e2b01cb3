import QtQuick 2.12
import QtQuick.Controls.Styles 1.4

// A SimpleButton with a vertical gradient, rounded corners and a border; flatStyle drops the
// gradient and the border.
SimpleButton {
    id: button

    property bool flatStyle: false
    property real gradientTopColorLighterFactor: flatStyle ? 1 : 1.15
    property color gradientTopColor: Qt.lighter(color, gradientTopColorLighterFactor)
    property color gradientBottomColor: color
    property real radius: flatStyle ? 2 : 4
    property color borderColor: "#888"
    property real borderWidth: flatStyle ? 0 : (activeFocus ? 2 : 1)

    color: "#ccc"
    textColor: "black"
    hoveredLighterFactor: 1.11
    pressedDarkerFactor: 1.2

    style: ButtonStyle {
        background: Rectangle {
            implicitWidth: 25
            implicitHeight: 25
            radius: control.radius
            border.color: control.borderColor
            border.width: control.borderWidth
            gradient: Gradient {
                GradientStop {
                    position: 0
                    color: control.__stateColor(control.gradientTopColor)
                }
                GradientStop {
                    position: 1
                    color: control.__stateColor(control.gradientBottomColor)
                }
            }
        }
        label: control.__label
    }
}
