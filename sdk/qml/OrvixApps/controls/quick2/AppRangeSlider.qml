import QtQuick 2.12
import QtQuick.Controls 2.12 as QC2
import OrvixApps 1.0

// A slider with two knobs; the track is tinted between them. The second knob takes the
// first knob's look unless given its own.
QC2.RangeSlider {
    id: slider

    property color trackColor: Theme.controlBackgroundColor
    property color tintedTrackColor: Theme.tintColor
    property real firstKnobSize: Theme.dp(Theme.isAndroid ? 13 : 30 * 0.906)
    property color firstKnobColor: Theme.isAndroid ? Theme.tintColor : "white"
    property color firstKnobBorderColor: firstKnobColor
    property real firstKnobBorderWidth: 0
    property bool firstKnobShadow: !Theme.isAndroid
    property real secondKnobSize: firstKnobSize
    property color secondKnobColor: firstKnobColor
    property color secondKnobBorderColor: firstKnobBorderColor
    property real secondKnobBorderWidth: firstKnobBorderWidth
    property bool secondKnobShadow: firstKnobShadow

    padding: Math.round(Theme.dp(6))

    background: SliderTrack {
        control: slider
        knobSize: slider.firstKnobSize
        startPosition: slider.first.visualPosition
        endPosition: slider.second.visualPosition
        trackColor: slider.trackColor
        tintedTrackColor: slider.tintedTrackColor
    }

    first.handle: AppSliderHandle {
        x: slider.background.knobX(slider.first.visualPosition, width)
        y: slider.background.knobY(slider.first.visualPosition, height)
        size: slider.firstKnobSize
        knobColor: slider.firstKnobColor
        knobBorderColor: slider.firstKnobBorderColor
        knobBorderWidth: slider.firstKnobBorderWidth
        knobShadow: slider.firstKnobShadow
        pressed: slider.first.pressed
    }

    second.handle: AppSliderHandle {
        x: slider.background.knobX(slider.second.visualPosition, width)
        y: slider.background.knobY(slider.second.visualPosition, height)
        size: slider.secondKnobSize
        knobColor: slider.secondKnobColor
        knobBorderColor: slider.secondKnobBorderColor
        knobBorderWidth: slider.secondKnobBorderWidth
        knobShadow: slider.secondKnobShadow
        pressed: slider.second.pressed
    }
}
