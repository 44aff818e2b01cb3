import QtQuick 2.12

// Shown in place of a project that failed to load; componentErrors is set by the live engine.
Rectangle {
    id: errorScreen
    objectName: "errorScreen"
    color: "#fff"
    width: 500
    height: 500

    Image {
        objectName: "errorLogo"
        anchors.fill: parent
        opacity: 0.1
        scale: 0.7
        fillMode: Image.PreserveAspectFit
        source: "qrc:/assets/ZentoLiveClient.png"
    }

    // The texts stand at the bottom; a list of errors taller than the screen scrolls.
    Flickable {
        objectName: "errorTexts"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        width: parent.width - 20
        height: Math.min(column.height, parent.height)
        contentHeight: column.height
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: column
            width: parent.width
            spacing: 20

            Text {
                objectName: "errorTitle"
                width: parent.width
                wrapMode: Text.Wrap
                font.bold: true
                font.pointSize: 12
                color: "black"
                text: "An error occured, please check the log output for details!"
            }
            Text {
                objectName: "errorText"
                width: parent.width
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                font.bold: true
                font.pointSize: 12
                color: "black"
                text: typeof componentErrors !== "undefined" ? componentErrors : ""
            }
        }
    }
}
