import QtQuick 2.12
import Zento 3.0

// A profile screen made of nested positioners: a Column of a Row (picture and name), a Grid of
// figures and a Flow of interests.
App {
    id: app
    objectName: "layoutusingpositioners-basic"

    NavigationStack {
        Page {
            title: "Positioners"

            Column {
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: dp(16) }
                spacing: dp(16)

                Row {
                    spacing: dp(12)
                    Rectangle {
                        width: dp(64); height: width; radius: width / 2
                        color: Theme.tintColor
                        Icon { anchors.centerIn: parent; icon: IconType.user; color: "white"; size: dp(32) }
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        AppText { text: "Sam Rivers"; font.bold: true }
                        AppText { text: "Hiker and photographer"; color: Theme.secondaryTextColor }
                    }
                }

                Grid {
                    columns: 3
                    spacing: dp(24)
                    Repeater {
                        model: [["128", "Photos"], ["36", "Trips"], ["2.1k", "Followers"]]
                        Column {
                            AppText { text: modelData[0]; font.pixelSize: sp(22) }
                            AppText { text: modelData[1]; color: Theme.secondaryTextColor }
                        }
                    }
                }

                Flow {
                    width: parent.width
                    spacing: dp(6)
                    Repeater {
                        model: ["Mountains", "Lakes", "Forests", "Night sky", "Birds", "Maps"]
                        Rectangle {
                            width: tag.width + dp(20); height: dp(28); radius: dp(14)
                            color: Theme.secondaryBackgroundColor
                            AppText { id: tag; anchors.centerIn: parent; text: modelData }
                        }
                    }
                }
            }
        }
    }
}
