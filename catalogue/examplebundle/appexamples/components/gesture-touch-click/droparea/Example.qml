import QtQuick 2.12
import Zento 3.0

// Coloured tiles dragged onto a DropArea: the area lights up while a tile hovers over it and
// takes the colour of the tile dropped on it.
App {
    id: app
    objectName: "droparea-basic"

    property color dropped: "#eeeeee"

    NavigationStack {
        Page {
            title: "DropArea"

            DropArea {
                id: dropArea
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                anchors.bottomMargin: dp(40)
                width: dp(200)
                height: dp(140)
                keys: ["tile"]
                onDropped: app.dropped = drop.source.color

                Rectangle {
                    anchors.fill: parent
                    radius: dp(8)
                    color: app.dropped
                    border.width: dp(3)
                    border.color: dropArea.containsDrag ? "#fb8c00" : "#bdbdbd"
                    AppText { anchors.centerIn: parent; text: "Drop a tile here" }
                }
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                y: dp(40)
                spacing: dp(20)
                Repeater {
                    model: ["#e53935", "#43a047", "#1e88e5"]
                    Item {
                        width: dp(60); height: dp(60)
                        Rectangle {
                            id: tile
                            width: dp(60); height: dp(60)
                            radius: dp(6)
                            color: modelData
                            Drag.active: tileMouse.drag.active
                            Drag.keys: ["tile"]
                            Drag.hotSpot.x: width / 2
                            Drag.hotSpot.y: height / 2
                            MouseArea {
                                id: tileMouse
                                anchors.fill: parent
                                drag.target: tile
                                onReleased: {
                                    tile.Drag.drop()
                                    tile.x = 0
                                    tile.y = 0
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
