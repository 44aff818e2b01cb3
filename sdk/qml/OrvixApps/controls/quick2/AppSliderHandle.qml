import QtQuick 2.12
import OrvixApps 1.0
import ".." as Controls

// The round knob of the sliders; on Android a pressed knob grows, and a ripple follows it.
Item {
    id: handle

    property real size: Theme.dp(Theme.isAndroid ? 13 : 30 * 0.906)
    property color knobColor: Theme.isAndroid ? Theme.tintColor : "white"
    property color knobBorderColor: knobColor
    property real knobBorderWidth: 0
    property bool knobShadow: !Theme.isAndroid
    property bool pressed: false

    implicitWidth: size
    implicitHeight: size

    Controls.ControlShadow {
        readonly property real shadowRadius: Math.min(0.1 * handle.size, 16)
        anchors.fill: knob
        source: knob
        visible: handle.knobShadow
        radius: shadowRadius
        samples: 9
        verticalOffset: shadowRadius / 2
        color: Qt.rgba(0, 0, 0, 0.4)
        scale: knob.scale
    }

    Rectangle {
        id: knob
        objectName: "knob"
        anchors.fill: parent
        radius: width / 2
        color: handle.knobColor
        border.color: handle.knobBorderColor
        border.width: handle.knobBorderWidth
        scale: Theme.isAndroid && handle.pressed ? 1.5 : 1
        Behavior on scale { NumberAnimation { duration: 250 } }
    }

    RippleMouseArea {
        anchors.centerIn: parent
        width: 3 * handle.size
        height: width
        acceptedButtons: Qt.NoButton
        hoverEnabled: false
        hoverEffectEnabled: false
        cursorShape: Qt.ArrowCursor
        circularBackground: true
        overridePressedState: handle.pressed
        centerAnimation: true
    }
}
