import QtQuick 2.12

// A flat text button of the game network screens.
Rectangle {
    id: button

    property alias text: label.text
    property alias textColor: label.color
    property alias font: label.font
    property bool highlighted: false

    signal clicked

    implicitWidth: Math.max(80, label.implicitWidth + 24)
    implicitHeight: 36
    radius: 4
    color: mouse.pressed ? Qt.darker(baseColor, 1.2) : baseColor
    property color baseColor: "#f05352"

    Text {
        id: label
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 8)
        elide: Text.ElideRight
        textFormat: Text.PlainText
        color: "white"
        font.pixelSize: 14
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        onClicked: button.clicked()
    }
}
