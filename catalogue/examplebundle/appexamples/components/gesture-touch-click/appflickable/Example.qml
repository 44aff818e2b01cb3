import QtQuick 2.12
import Zento 3.0

// A long page of rows in an AppFlickable: it scrolls by touch and with the mouse wheel on
// desktops, and the label shows how far it is scrolled.
App {
    id: app
    objectName: "appflickable-basic"

    NavigationStack {
        Page {
            title: "AppFlickable"

            AppFlickable {
                id: flick
                anchors.fill: parent
                contentHeight: rows.height

                Column {
                    id: rows
                    width: parent.width
                    Repeater {
                        model: 40
                        Rectangle {
                            width: rows.width
                            height: dp(48)
                            color: index % 2 ? "#f5f5f5" : "#ffffff"
                            AppText {
                                anchors.verticalCenter: parent.verticalCenter
                                x: dp(16)
                                text: "Row " + (index + 1)
                            }
                        }
                    }
                }
            }
            Rectangle {
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: dp(12)
                width: scrolled.width + dp(16)
                height: scrolled.height + dp(8)
                radius: dp(4)
                color: Theme.tintColor
                AppText {
                    id: scrolled
                    anchors.centerIn: parent
                    color: "white"
                    text: "Scrolled " + Math.round(flick.contentY) + " px"
                }
            }
        }
    }
}
