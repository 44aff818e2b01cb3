import QtQuick 2.12
import Zento 3.0

// A small app with a few themed elements for the screenshot test.
App {
    storeWindowGeometry: false

    Rectangle {
        objectName: "bar"
        width: parent.width
        height: Theme.navigationBar.height * 2
        color: Theme.navigationBar.backgroundColor

        Text {
            anchors.centerIn: parent
            text: "Zento"
            color: Theme.navigationBar.titleColor
            font.pixelSize: 30
        }
    }

    Rectangle {
        objectName: "button"
        x: 40
        y: 200
        width: 200
        height: Theme.appButton.minimumHeight * 2
        radius: Theme.appButton.radius
        color: Theme.appButton.backgroundColor
    }

    Text {
        objectName: "icon"
        x: 40
        y: 320
        width: 120
        height: 120
        text: IconType.square
        color: "#ff0000"
        font.family: Theme.iconFont.name
        font.pixelSize: 100
    }
}
