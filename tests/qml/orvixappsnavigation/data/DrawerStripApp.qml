import QtQuick 2.12
import Zento 3.0

// A page with a closed drawer and controls along its left edge, the way an app declares them:
// a check box, a button, a slider with its knob at the edge and an area scrolled up and down.
App {
    property alias page: page
    property alias checkBox: checkBox
    property alias button: button
    property alias slider: slider
    property alias flickable: flickable
    property alias drawer: drawer
    property int buttonClicks: 0

    storeWindowGeometry: false
    width: 480
    height: 560

    NavigationStack {
        Page {
            id: page
            title: "Strip"

            AppCheckBox {
                id: checkBox
                y: 40
                text: "Notifications"
            }
            AppButton {
                id: button
                y: 100
                // Wide enough to lie also beside the open drawer.
                width: 400
                text: "Tap me"
                onClicked: buttonClicks++
            }
            AppSlider {
                id: slider
                y: 160
                width: 300
            }
            // Dragged with the mouse also on desktop, where the library's own flickable scrolls
            // by the wheel only.
            Flickable {
                id: flickable
                y: 240
                width: parent.width
                height: 200
                contentHeight: 1000
            }
            AppDrawer {
                id: drawer
            }
        }
    }
}
