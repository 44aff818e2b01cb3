import QtQuick 2.12
import QtQuick.Controls 1.4

// A slider of the property editor that shows shownValue and reports only the user's own
// changes through moved(value): a value that the slider clamps or rounds for showing is not
// written back.
Slider {
    id: editorSlider

    property real shownValue
    property bool __syncing: false

    signal moved(real newValue)

    function __sync() {
        __syncing = true
        value = shownValue
        __syncing = false
    }

    onShownValueChanged: __sync()
    onMinimumValueChanged: __sync()
    onMaximumValueChanged: __sync()
    onValueChanged: {
        if (!__syncing)
            moved(value)
    }
    Component.onCompleted: __sync()
}
