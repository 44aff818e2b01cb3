import QtQuick 2.12
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4

// A button drawn as a plain coloured rectangle with its text centred: darker while pressed,
// lighter while hovered.
Button {
    id: button

    property color color: "darkblue"
    property real hoveredLighterFactor: 1.2
    property real pressedDarkerFactor: 1.2
    property color textColor: "white"
    property font font
    property int pixelSize: 18

    // The centred text, shared by the styles of this button and of those built on it.
    property Component __label: Text {
        text: button.text
        color: button.textColor
        font.family: button.font.family
        font.bold: button.font.bold
        font.italic: button.font.italic
        font.pixelSize: button.pixelSize
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    function __stateColor(base) {
        if (pressed)
            return Qt.darker(base, pressedDarkerFactor)
        if (hovered)
            return Qt.lighter(base, hoveredLighterFactor)
        return base
    }

    style: ButtonStyle {
        background: Rectangle {
            implicitWidth: 25
            implicitHeight: 25
            color: control.__stateColor(control.color)
        }
        label: control.__label
    }
}
