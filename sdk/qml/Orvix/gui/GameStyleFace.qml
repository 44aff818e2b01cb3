import QtQuick 2.12

// The face of the game style's buttons, handles and text fields: the foreground colour (the
// background colour while down) with an inner one-pixel border in the highlight colour while
// highlighted, else in the normal colour.
Rectangle {
    property QtObject faceStyle
    property bool down: false
    property bool highlighted: false

    color: down ? faceStyle.elementBackgroundColor : faceStyle.elementForegroundColor
    radius: height / 4

    Rectangle {
        anchors.fill: parent
        anchors.margins: 1
        color: "transparent"
        radius: parent.radius
        border.width: 1
        border.color: parent.highlighted ? parent.faceStyle.elementHighlightColor
                                         : parent.faceStyle.elementNormalColor
    }
}
