import QtQuick 2.12
import OrvixApps 1.0

// The placeholder of the text inputs: shown over the empty input in the input's font and
// alignment, hidden while the input method composes text on it.
Text {
    id: hint

    property Item input: parent
    property real leftInset: 0
    property real topInset: 0
    property real rightInset: 0
    property real bottomInset: 0

    x: leftInset
    y: topInset
    width: input ? input.width - leftInset - rightInset : 0
    height: input ? input.height - topInset - bottomInset : 0
    color: Theme.placeholderTextColor
    font: input ? input.font : Qt.font({})
    horizontalAlignment: input ? input.horizontalAlignment : Text.AlignLeft
    verticalAlignment: input ? input.verticalAlignment : Text.AlignTop
    wrapMode: Text.WrapAtWordBoundaryOrAnywhere
    elide: Text.ElideRight
    visible: !!input && input.length === 0 && text !== ""
             && !(input.activeFocus && input.preeditText !== "")
}
