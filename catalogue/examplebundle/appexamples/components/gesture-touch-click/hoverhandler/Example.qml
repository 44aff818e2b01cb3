import QtQuick 2.12
import Zento 3.0

// Cards that grow and change colour while the mouse pointer is over them (HoverHandler); the
// label names the hovered card.
App {
    id: app
    objectName: "hoverhandler-basic"

    property string hovered: ""

    NavigationStack {
        Page {
            title: "HoverHandler"

            Column {
                anchors.centerIn: parent
                spacing: dp(16)
                Repeater {
                    model: ["First card", "Second card", "Third card"]
                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: dp(200); height: dp(56)
                        radius: dp(6)
                        scale: hover.hovered ? 1.1 : 1
                        color: hover.hovered ? Theme.tintColor : "#e0e0e0"
                        Behavior on scale { NumberAnimation { duration: 120 } }
                        AppText { anchors.centerIn: parent; text: modelData }
                        HoverHandler {
                            id: hover
                            onHoveredChanged: app.hovered = hovered ? modelData : ""
                        }
                    }
                }
                AppText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: app.hovered ? "Pointer over: " + app.hovered : "Move the pointer over a card"
                }
            }
        }
    }
}
