import QtQuick 2.12
import OrvixApps 1.0

// Text in the theme's font and colour, sized in sp. Word wrap takes effect once the text is
// given a width.
Text {
    property real fontSize: 16

    color: Theme.textColor
    font.family: Theme.normalFont.name
    font.pixelSize: Theme.sp(fontSize)
    verticalAlignment: Text.AlignVCenter
    wrapMode: Text.WordWrap
}
