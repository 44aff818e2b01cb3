import QtQuick 2.12
import QtQuick.Controls 1.4

// A slider of the property editor that shows shownValue and reports only the user's own
// changes through moved(value): a value that the slider clamps or rounds for showing is not
// written back. The mouse wheel over it scrolls the editor's panel; it moves the slider only
// once the user has taken the slider, by pressing it or giving it the focus.
Slider {
    id: editorSlider

    property real shownValue
    property bool __syncing: false

    signal moved(real newValue)

    activeFocusOnPress: true
    wheelEnabled: activeFocus || pressed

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
