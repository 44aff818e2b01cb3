import QtQuick 2.12

// Shown in place of a project that failed to load; componentErrors is set by the live engine.
Rectangle {
    color: "#fff"
    width: 480
    height: 640

    Flickable {
        anchors.fill: parent
        anchors.margins: 16
        contentHeight: column.height
        clip: true

        Column {
            id: column
            width: parent.width
            spacing: 12
            Text {
                width: parent.width
                wrapMode: Text.WordWrap
                font.pixelSize: 20
                font.bold: true
                color: "#c62828"
                text: "The project could not be loaded."
            }
            Text {
                width: parent.width
                wrapMode: Text.WordWrap
                textFormat: Text.PlainText
                font.pixelSize: 14
                text: typeof componentErrors !== "undefined" ? componentErrors : ""
            }
        }
    }
}
