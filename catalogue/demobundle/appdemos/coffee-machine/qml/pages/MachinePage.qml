import QtQuick 2.12
import Zento 3.0

// The supplies as bars, with a refill button each.
Page {
    title: "Machine"

    Column {
        anchors.fill: parent
        anchors.margins: dp(20)
        spacing: dp(18)

        AppText {
            text: app.cups + (app.cups === 1 ? " cup" : " cups") + " brewed"
            font.pixelSize: sp(20)
        }

        Repeater {
            model: [
                { "name": "Water", "key": "water", "color": "#4fc3f7" },
                { "name": "Beans", "key": "beans", "color": "#a1887f" },
                { "name": "Milk", "key": "milk", "color": "#fff8e1" }
            ]
            delegate: Row {
                width: parent.width
                spacing: dp(12)

                AppText {
                    width: dp(70)
                    anchors.verticalCenter: parent.verticalCenter
                    text: modelData.name
                }
                Rectangle {
                    width: parent.width - dp(70) - refill.width - 2 * dp(12)
                    height: dp(18)
                    radius: height / 2
                    anchors.verticalCenter: parent.verticalCenter
                    color: "#3a2c26"
                    Rectangle {
                        width: parent.width * app[modelData.key]
                        height: parent.height
                        radius: height / 2
                        color: modelData.color
                    }
                }
                IconButton {
                    id: refill
                    anchors.verticalCenter: parent.verticalCenter
                    icon: IconType.refresh
                    color: app.accentColor
                    onClicked: app[modelData.key] = 1.0
                }
            }
        }
    }
}
