import QtQuick 2.12
import OrvixApps 1.0

// Frame-rate display: counts the frames drawn and shows "FPS: " with the rate of the last half
// second. It can be dragged anywhere inside its parent.
Rectangle {
    id: meter

    readonly property int fps: __fps
    property alias backgroundColor: meter.color
    property color targetColor: "red"
    property color sampleColor: "white"
    property color textColor: "white"
    property alias textVisible: label.visible
    property bool dragEnabled: true

    property int __fps: 0
    property int __frames: 0
    property real __sampleStart: Date.now()
    property real __tick: 0

    width: Theme.dp(256)
    height: Theme.dp(120)
    color: Qt.rgba(17 / 255, 17 / 255, 34 / 255, 1)

    // Each frame advances the animation once.
    NumberAnimation on __tick {
        from: 0
        to: 1
        duration: 1000
        loops: Animation.Infinite
    }

    on__TickChanged: {
        __frames++
        var now = Date.now()
        var elapsed = now - __sampleStart
        if (elapsed < 500)
            return
        __fps = Math.floor(__frames / (elapsed / 1000))
        __frames = 0
        __sampleStart = now
    }

    Rectangle {
        // The target rate of 60 frames per second as a line across the meter.
        y: parent.height * (1 - 60 / Math.max(60, meter.__fps + 4))
        width: parent.width
        height: 1
        color: meter.targetColor
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: parent.height * meter.__fps / Math.max(60, meter.__fps + 4)
        color: meter.sampleColor
        opacity: 0.3
    }

    Text {
        id: label
        x: Theme.dp(10)
        y: Theme.dp(5)
        color: meter.textColor
        text: "FPS: " + meter.fps
    }

    MouseArea {
        anchors.fill: parent
        enabled: meter.dragEnabled
        drag.target: meter
        drag.minimumX: 0
        drag.minimumY: 0
        drag.maximumX: meter.parent ? meter.parent.width - meter.width : 0
        drag.maximumY: meter.parent ? meter.parent.height - meter.height : 0
    }
}
