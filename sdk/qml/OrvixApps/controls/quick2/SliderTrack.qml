import QtQuick 2.12
import OrvixApps 1.0

// The track of the sliders with its tinted part between two positions (0..1 along the
// track, in visual order), drawn between the centres of a knob standing at each.
Item {
    id: track

    property Item control
    property real knobSize: 0
    property real startPosition: 0
    property real endPosition: 0
    property color trackColor: Theme.controlBackgroundColor
    property color tintedTrackColor: Theme.tintColor

    readonly property bool __horizontal: control.orientation === Qt.Horizontal
    readonly property real __thickness: Theme.dp(3)
    readonly property real __length: __horizontal ? control.availableWidth : control.availableHeight

    implicitWidth: __horizontal ? Theme.dp(200) + control.leftPadding + control.rightPadding
                                : __thickness + control.leftPadding + control.rightPadding
    implicitHeight: __horizontal ? __thickness + control.topPadding + control.bottomPadding
                                 : Theme.dp(200) + control.topPadding + control.bottomPadding

    // Where a knob of the size stands at the position, in the control's coordinates.
    function knobX(position, size) {
        return control.leftPadding + (__horizontal ? position * (control.availableWidth - size)
                                                   : (control.availableWidth - size) / 2)
    }

    function knobY(position, size) {
        return control.topPadding + (__horizontal ? (control.availableHeight - size) / 2
                                                  : position * (control.availableHeight - size))
    }

    function __offset(position) {
        return position * (__length - knobSize) + knobSize / 2
    }

    Rectangle {
        id: rail
        objectName: "track"
        x: track.__horizontal ? control.leftPadding : control.leftPadding + (control.availableWidth - width) / 2
        y: track.__horizontal ? control.topPadding + (control.availableHeight - height) / 2 : control.topPadding
        width: track.__horizontal ? track.__length : track.__thickness
        height: track.__horizontal ? track.__thickness : track.__length
        radius: track.__thickness / 2
        color: track.trackColor

        Rectangle {
            objectName: "tint"
            readonly property real from: track.__offset(Math.min(track.startPosition, track.endPosition))
            readonly property real to: track.__offset(Math.max(track.startPosition, track.endPosition))
            x: track.__horizontal ? from : 0
            y: track.__horizontal ? 0 : from
            width: track.__horizontal ? to - from : parent.width
            height: track.__horizontal ? parent.height : to - from
            radius: parent.radius
            color: track.tintedTrackColor
        }
    }
}
