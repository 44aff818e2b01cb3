import QtQuick 2.12

// A label of the property editor, in the editor style's colour and size.
Text {
    property var editorStyle
    width: parent ? parent.width : implicitWidth
    elide: Text.ElideRight
    color: editorStyle ? editorStyle.labelColor : "white"
    font.pixelSize: editorStyle ? editorStyle.labelPixelSize : 11
}
