import QtQuick 2.12
import OrvixApps 1.0

// The text cursor of the text inputs: a thin bar in the input's cursor colour that blinks,
// fading out and reappearing at once; every cursor movement shows it again.
Rectangle {
    id: cursor

    // The input that shows this cursor (its parent when used as a cursor delegate).
    property Item input: parent
    property bool __shown: true

    width: Theme.dp(Theme.isIos ? 2 : 1)
    color: input && input.cursorColor !== undefined ? input.cursorColor : Theme.inputCursorColor
    antialiasing: false
    visible: !!input && input.activeFocus && input.selectionStart === input.selectionEnd

    // Fades out, appears at once.
    on__ShownChanged: {
        if (__shown) {
            fadeOut.stop()
            opacity = 1
        } else {
            fadeOut.start()
        }
    }

    NumberAnimation {
        id: fadeOut
        target: cursor
        property: "opacity"
        to: 0
        duration: 150
    }

    function __restartBlinking() {
        __shown = true
        blink.restart()
    }

    onVisibleChanged: __restartBlinking()

    Connections {
        target: cursor.input
        ignoreUnknownSignals: true
        function onCursorPositionChanged() {
            cursor.__restartBlinking()
        }
    }

    Timer {
        id: blink
        interval: Qt.styleHints.cursorFlashTime / 2
        repeat: true
        running: cursor.visible && interval > 0
        onTriggered: cursor.__shown = !cursor.__shown
    }
}
