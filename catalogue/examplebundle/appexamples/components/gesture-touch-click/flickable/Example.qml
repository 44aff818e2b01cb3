import QtQuick 2.12
import Zento 3.0

// A large picture area in a Flickable that scrolls in both directions; the label shows the
// visible part's position.
App {
    id: app
    objectName: "flickable-basic"

    NavigationStack {
        Page {
            title: "Flickable"

            Flickable {
                id: flick
                anchors.fill: parent
                contentWidth: dp(1000)
                contentHeight: dp(1000)
                clip: true

                Grid {
                    columns: 10
                    Repeater {
                        model: 100
                        Rectangle {
                            width: dp(100); height: dp(100)
                            color: Qt.hsla((index % 10) / 10, 0.6, 0.4 + Math.floor(index / 10) / 25, 1)
                            AppText { anchors.centerIn: parent; color: "white"; text: index }
                        }
                    }
                }
            }
            AppText {
                anchors.bottom: parent.bottom
                anchors.right: parent.right
                anchors.margins: dp(8)
                text: "x " + Math.round(flick.contentX) + ", y " + Math.round(flick.contentY)
            }
        }
    }
}
