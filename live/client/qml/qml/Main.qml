import QtQuick 2.12
import QtQuick.Window 2.12

// The client's start screen.
Window {
    id: welcome
    objectName: "welcomeWindow"
    width: 480
    height: 640
    visible: true
    title: "Zento Live Client"
    color: "#f4f4f6"

    Column {
        anchors.centerIn: parent
        spacing: 16
        width: parent.width - 48

        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            source: "qrc:/assets/ZentoLiveClient.png"
            width: 96
            height: 96
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 24
            font.bold: true
            text: "Zento Live Client"
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            font.pixelSize: 15
            color: "#555"
            text: zentoLiveClient && zentoLiveClient.isDevApp
                  ? "Start a live server on your project to run it here."
                  : "Waiting for the live server..."
        }
    }
}
