import QtQuick 2.12

// Frames drawn in the last second, in the bottom-left corner.
Text {
    id: fps

    property int __frames: 0

    color: "white"
    font.pixelSize: 24
    x: 5
    z: 9999
    anchors.bottom: parent ? parent.bottom : undefined
    anchors.bottomMargin: 5

    // Changes once per animation frame.
    Item {
        visible: false
        NumberAnimation on rotation {
            running: fps.visible
            loops: Animation.Infinite
            from: 0
            to: 360
            duration: 1000
        }
        onRotationChanged: ++fps.__frames
    }

    Timer {
        running: fps.visible
        repeat: true
        interval: 1000
        onTriggered: {
            fps.text = Math.min(fps.__frames, 60)
            fps.__frames = 0
        }
    }
}
