import QtQuick 2.12
import Zento 3.0

// A page under a bottom sheet and a tool tip, for the screenshot test.
App {
    storeWindowGeometry: false

    Rectangle {
        id: target
        objectName: "target"
        x: 40
        y: 60
        width: 80
        height: 40
        color: "#0000ff"
    }

    AppModal {
        id: sheet
        objectName: "sheet"
        fullscreen: false
        modalHeight: 200
        backgroundColor: "#00c000"
    }

    AppToolTip {
        id: tip
        objectName: "tip"
        target: target
        text: "Tip"
        color: "#ff0000"
    }

    Timer {
        running: true
        interval: 50
        onTriggered: {
            sheet.open()
            tip.open()
        }
    }
}
