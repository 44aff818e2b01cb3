import QtQuick 2.12
import QtGraphicalEffects 1.0
import OrvixApps 1.0

// An image clipped to a rounded rectangle, with an optional border drawn inside.
Item {
    id: rounded

    property alias img: image
    property alias source: image.source
    property real radius: Theme.dp(4)
    property alias fillMode: image.fillMode
    property alias border: frame.border
    property color backgroundColor: "transparent"

    // The mask waits for the image and for the first event loop turn after creation.
    property bool __maskAllowed: false
    readonly property bool __masked: radius > 0 && __maskAllowed && image.status === Image.Ready

    implicitWidth: image.implicitWidth
    implicitHeight: image.implicitHeight

    Rectangle {
        anchors.fill: parent
        radius: rounded.radius
        color: rounded.backgroundColor
    }

    AppImage {
        id: image
        anchors.fill: parent
        fillMode: Image.PreserveAspectFit
        visible: !rounded.__masked
    }

    Rectangle {
        id: mask
        anchors.fill: parent
        radius: rounded.radius
        visible: false
    }

    OpacityMask {
        anchors.fill: parent
        source: image
        maskSource: mask
        visible: rounded.__masked
    }

    Rectangle {
        id: frame
        anchors.fill: parent
        radius: rounded.radius
        color: "transparent"
        border.width: 0
        border.color: "white"
    }

    Timer {
        interval: 1
        running: true
        onTriggered: rounded.__maskAllowed = true
    }
}
