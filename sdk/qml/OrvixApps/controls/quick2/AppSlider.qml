import QtQuick 2.12
import QtQuick.Controls 2.12 as QC2
import OrvixApps 1.0

// A slider in the platform look: a thin track, tinted up to the knob.
QC2.Slider {
    id: slider

    property color trackColor: Theme.controlBackgroundColor
    property color tintedTrackColor: Theme.tintColor
    property real knobSize: Theme.dp(Theme.isAndroid ? 13 : 30 * 0.906)
    property color knobColor: Theme.isAndroid ? Theme.tintColor : "white"
    property color knobBorderColor: knobColor
    property real knobBorderWidth: 0
    property bool knobShadow: !Theme.isAndroid

    padding: Math.round(Theme.dp(6))

    background: SliderTrack {
        control: slider
        knobSize: slider.knobSize
        startPosition: slider.horizontal ? 0 : slider.visualPosition
        endPosition: slider.horizontal ? slider.visualPosition : 1
        trackColor: slider.trackColor
        tintedTrackColor: slider.tintedTrackColor
    }

    handle: AppSliderHandle {
        x: slider.background.knobX(slider.visualPosition, width)
        y: slider.background.knobY(slider.visualPosition, height)
        size: slider.knobSize
        knobColor: slider.knobColor
        knobBorderColor: slider.knobBorderColor
        knobBorderWidth: slider.knobBorderWidth
        knobShadow: slider.knobShadow
        pressed: slider.pressed
    }
}
