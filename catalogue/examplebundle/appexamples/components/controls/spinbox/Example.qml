import QtQuick 2.12
import QtQuick.Controls 2.12
import Zento 3.0

// Qt's SpinBox sets how many tickets to buy; the total price follows.
App {
    id: app
    objectName: "spinbox-basic"

    readonly property real ticketPrice: 12.5

    NavigationStack {
        Page {
            title: "SpinBox"

            Column {
                anchors.centerIn: parent
                spacing: dp(16)

                AppText { anchors.horizontalCenter: parent.horizontalCenter; text: "Tickets" }
                SpinBox {
                    id: tickets
                    anchors.horizontalCenter: parent.horizontalCenter
                    from: 1; to: 10
                    value: 2
                }
                AppText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    font.pixelSize: sp(22)
                    text: "Total: " + (tickets.value * app.ticketPrice).toFixed(2) + " €"
                }
            }
        }
    }
}
