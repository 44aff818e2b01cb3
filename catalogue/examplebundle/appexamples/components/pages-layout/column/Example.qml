import QtQuick 2.12
import Zento 3.0

// Items placed below each other by a Column, with spacing between them.
App {
    objectName: "column-basic"

    NavigationStack {
        Page {
            title: "Column"

            Column {
                anchors.centerIn: parent
                spacing: dp(10)

                Repeater {
                    model: ["#e53935", "#43a047", "#1e88e5"]
                    delegate: Rectangle {
                        width: dp(120)
                        height: dp(40)
                        radius: dp(4)
                        color: modelData
                    }
                }
            }
        }
    }
}
