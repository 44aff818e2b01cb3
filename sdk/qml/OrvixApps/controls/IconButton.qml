import QtQuick 2.12
import OrvixApps 1.0

// A button drawn as one icon, at least the minimum touch size; as a toggle it flips
// `selected` on each click and shows `selectedIcon` while selected.
Item {
    id: button

    property string icon: ""
    property string selectedIcon: icon
    property alias size: iconItem.size
    property color color: Theme.tintColor
    property color selectedColor: Theme.tintLightColor
    property color disabledColor: Theme.disabledColor
    property bool toggle: false
    property bool selected: false
    property alias iconTextItem: iconItem.textItem
    readonly property alias rippleMouseArea: area

    signal pressed
    signal released
    signal clicked
    signal toggled

    implicitWidth: Math.max(Theme.dp(44), iconItem.implicitWidth)
    implicitHeight: Math.max(Theme.dp(44), iconItem.implicitHeight)

    Icon {
        id: iconItem
        anchors.centerIn: parent
        icon: area.pressed || (button.toggle && button.selected) ? button.selectedIcon : button.icon
        color: !button.enabled ? button.disabledColor
                               : area.pressed ? button.selectedColor : button.color
    }

    RippleMouseArea {
        id: area
        anchors.fill: parent
        circularBackground: true
        radius: 0.75 * height
        touchPoint: Qt.point(width / 2, height / 2)
        centerAnimation: true
        onPressed: button.pressed()
        onReleased: button.released()
        onClicked: {
            if (button.toggle) {
                button.selected = !button.selected
                button.toggled()
            }
            button.clicked()
        }
    }
}
