import QtQuick 2.12
import Orvix 3.0 as Native
import OrvixApps 1.0

// Frame-rate graph with the current rate as "FPS: " text. It can be dragged anywhere inside its
// parent.
Item {
    id: meter

    readonly property real fps: graph.fps
    property alias backgroundColor: graph.backgroundColor
    property alias targetColor: graph.targetColor
    property alias sampleColor: graph.sampleColor
    property color textColor: "white"
    property alias textVisible: label.visible
    property bool dragEnabled: true

    width: Theme.dp(256)
    height: Theme.dp(120)

    Native.FpsMeterBase {
        id: graph
        anchors.fill: parent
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
