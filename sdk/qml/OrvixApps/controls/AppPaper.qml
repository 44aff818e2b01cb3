import QtQuick 2.12
import QtGraphicalEffects 1.0
import OrvixApps 1.0

// A sheet of white paper with a soft shadow that deepens while `elevated`. The shadow is kept
// within ShadowBounds (a paper of a huge or endless size casts a bounded one or none).
Item {
    id: paper

    property real radius: 0
    property color shadowColor: "#70000000"
    property bool elevated: false
    property alias shadow: glow
    property alias background: sheet

    readonly property real __glowSize: Theme.dp(elevated ? 8 : 3)
    readonly property real __glowOffset: Theme.dp(elevated ? 5 : 1)

    width: parent ? parent.width : 0
    height: Theme.dp(200)

    ShadowBounds {
        id: glowBounds
        anchors.fill: parent
        effectName: "AppPaper"

        RectangularGlow {
            id: glow
            y: offset
            width: glowBounds.drawnWidth
            height: glowBounds.drawnHeight
            visible: glowBounds.drawable
            property real offset: paper.__glowOffset
            glowRadius: paper.__glowSize
            cornerRadius: glowRadius + paper.radius / 2
            color: paper.shadowColor
            Behavior on glowRadius { NumberAnimation { duration: 100 } }
            Behavior on offset { NumberAnimation { duration: 100 } }
        }
    }

    Rectangle {
        id: sheet
        anchors.fill: parent
        radius: paper.radius
        color: "#fff"
    }
}
