import QtQuick 2.12

// An icon of the icon font in the game network view's header, tappable.
Item {
    id: headerIcon

    property alias text: glyph.text
    property string fontName
    property color color: "white"

    signal clicked

    width: visible ? 44 : 0
    height: 56

    Text {
        id: glyph
        anchors.centerIn: parent
        textFormat: Text.PlainText
        color: mouse.pressed ? Qt.darker(headerIcon.color, 1.3) : headerIcon.color
        font.family: headerIcon.fontName
        font.pixelSize: 22
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        onClicked: headerIcon.clicked()
    }
}
