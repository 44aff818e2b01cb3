import QtQuick 2.12
import Zento 3.0

// A Flow places its tags beside each other and wraps them into a new line where the page ends.
App {
    id: app
    objectName: "flow-basic"

    property var tags: ["QML", "Layout", "Flow", "Positioner", "Wrap", "Tags", "Mobile", "Desktop"]

    NavigationStack {
        Page {
            title: "Flow"

            Flow {
                id: flow
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: dp(16) }
                spacing: dp(8)

                Repeater {
                    model: app.tags
                    Rectangle {
                        width: label.width + dp(24); height: dp(32); radius: height / 2
                        color: Theme.tintColor
                        AppText { id: label; anchors.centerIn: parent; color: "white"; text: modelData }
                    }
                }
            }

            AppButton {
                anchors { bottom: parent.bottom; horizontalCenter: parent.horizontalCenter; bottomMargin: dp(16) }
                text: "Add a tag"
                onClicked: app.tags = app.tags.concat(["Tag " + (app.tags.length + 1)])
            }
        }
    }
}
