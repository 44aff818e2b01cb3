import QtQuick 2.12
import OrvixApps 1.0

// One icon character of the icon font (usually an IconType value), sized to its glyph.
Item {
    property alias icon: iconText.text
    property real size: Theme.dp(Theme.defaultIconSize)
    property alias color: iconText.color
    property alias textItem: iconText

    implicitWidth: iconText.implicitWidth
    implicitHeight: iconText.implicitHeight

    Text {
        id: iconText
        anchors.centerIn: parent
        color: Theme.textColor
        font.family: Theme.iconFont.name
        font.pixelSize: parent.size
    }
}
