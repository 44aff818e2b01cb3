import QtQuick 2.12
import Zento 3.0

// A field's problem, in red under it, once the user has typed into the field.
AppText {
    property Item field
    // Set by the user's first edit of the field.
    property bool touched: false

    x: dp(16)
    width: parent.width - dp(32)
    visible: text !== "" && touched
    color: "#e53935"
    font.pixelSize: sp(13)
    wrapMode: Text.WordWrap
    bottomPadding: dp(6)

    Connections {
        target: field.textFieldItem
        function onTextEdited() { touched = true }
    }
}
