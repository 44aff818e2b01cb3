import QtQuick 2.12
import Zento 3.0

// TapHandler on a button-like card: single taps, double taps and long presses change the
// counters and the card's colour.
App {
    id: app
    objectName: "taphandler-basic"

    property int taps: 0
    property int doubleTaps: 0
    property int longPresses: 0

    NavigationStack {
        Page {
            title: "TapHandler"

            Rectangle {
                id: card
                anchors.centerIn: parent
                width: dp(220); height: dp(120)
                radius: dp(12)
                color: tap.pressed ? "#ffb74d" : "#fff3e0"
                border.color: "#fb8c00"
                AppText {
                    anchors.centerIn: parent
                    horizontalAlignment: Text.AlignHCenter
                    text: "Taps: " + app.taps + "\nDouble taps: " + app.doubleTaps
                          + "\nLong presses: " + app.longPresses
                }
                TapHandler {
                    id: tap
                    onTapped: {
                        if (tapCount === 2)
                            app.doubleTaps++
                        else
                            app.taps++
                    }
                    onLongPressed: app.longPresses++
                }
            }
        }
    }
}
