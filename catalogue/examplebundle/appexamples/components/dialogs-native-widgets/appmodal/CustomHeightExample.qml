import QtQuick 2.12
import Zento 3.0

// A partial AppModal that rises from the bottom with a height chosen by the slider; a tap on
// the dimmed background closes it.
App {
    id: app
    objectName: "appmodal-customheight-basic"

    property int opened: 0

    NavigationStack {
        Page {
            title: "Modal Height"
            Column {
                anchors.centerIn: parent
                spacing: dp(12)
                AppText { text: "Modal height: " + Math.round(heightSlider.value) + " dp" }
                AppSlider { id: heightSlider; from: 150; to: 450; value: 250; width: dp(220) }
                AppButton {
                    text: "Open modal (" + app.opened + ")"
                    onClicked: { app.opened++; modal.open() }
                }
            }
        }
    }

    AppModal {
        id: modal
        fullscreen: false
        modalHeight: dp(heightSlider.value)
        AppText {
            anchors.centerIn: parent
            text: "A modal of " + Math.round(heightSlider.value) + " dp.\nTap outside to close."
            horizontalAlignment: Text.AlignHCenter
        }
    }
}
