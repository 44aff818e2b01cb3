import QtQuick 2.12
import OrvixApps 1.0

// A plain single-line text input with a placeholder and the themed cursor.
TextInput {
    id: input

    property alias placeholderText: hint.text
    property alias placeholderColor: hint.color
    property alias hintText: hint.text
    property alias hintColor: hint.color
    property alias placeholderTextItem: hint
    property color cursorColor: Theme.inputCursorColor
    property real fontSize: Theme.isAndroid ? 18 : 17

    height: font.pixelSize * (Theme.isAndroid ? 2 : 2.5)
    color: Theme.textColor
    selectionColor: Theme.inputSelectionColor
    font.family: Theme.normalFont.name
    font.pixelSize: Theme.sp(fontSize)
    verticalAlignment: TextInput.AlignVCenter
    clip: true
    cursorDelegate: AppCursorDelegate {}

    HintText {
        id: hint
    }
}
