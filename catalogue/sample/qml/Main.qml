import QtQuick 2.12
import QtQuick.Window 2.12

// A small project for trying the live loop: edit and save this file while the live server runs.
Window {
    id: app
    width: 480
    height: 640
    visible: true
    title: "Zento sample"
    color: "#1e2a38"

    property int taps: 0

    Column {
        anchors.centerIn: parent
        spacing: 24

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            color: "white"
            font.pixelSize: 28
            text: "Hello from Zento"
        }

        Rectangle {
            id: button
            anchors.horizontalCenter: parent.horizontalCenter
            width: 200
            height: 56
            radius: 28
            color: mouse.pressed ? "#0184b0" : "#01a9e2"

            Text {
                anchors.centerIn: parent
                color: "white"
                font.pixelSize: 18
                text: "Tapped " + app.taps + " times"
            }

            MouseArea {
                id: mouse
                anchors.fill: parent
                onClicked: app.taps++
            }
        }
    }

    Component.onCompleted: console.log("Sample project running")
}
