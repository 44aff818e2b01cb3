import QtQuick 2.12
import Zento 3.0

// Reordering a ListModel by dragging: pressing and holding a row's handle and dragging it moves
// the row in the model; the order is shown below.
App {
    id: app

    ListModel {
        id: steps
        ListElement { label: "Boil water" }
        ListElement { label: "Add pasta" }
        ListElement { label: "Stir" }
        ListElement { label: "Drain" }
        ListElement { label: "Serve" }
    }

    function order() {
        var list = []
        for (var i = 0; i < steps.count; i++)
            list.push(steps.get(i).label)
        return list.join(" > ")
    }

    NavigationStack {
        Page {
            title: "Draggable Items"

            AppText {
                id: summary
                width: parent.width
                padding: dp(12)
                wrapMode: Text.WordWrap
                text: app.order()
                Connections { target: steps; function onRowsMoved() { summary.text = app.order() } }
            }

            ListView {
                id: list
                anchors.top: summary.bottom
                anchors.bottom: parent.bottom
                width: parent.width
                model: steps
                interactive: false
                moveDisplaced: Transition { NumberAnimation { property: "y"; duration: 150 } }
                delegate: Rectangle {
                    width: list.width
                    height: dp(52)
                    color: handle.drag.active ? "#e3f2fd" : "white"
                    AppText { x: dp(16); anchors.verticalCenter: parent.verticalCenter; text: label }
                    Icon {
                        anchors.right: parent.right
                        anchors.rightMargin: dp(16)
                        anchors.verticalCenter: parent.verticalCenter
                        icon: IconType.bars
                    }
                    MouseArea {
                        id: handle
                        anchors.fill: parent
                        property int from: -1
                        onPressed: from = index
                        onPositionChanged: {
                            var to = list.indexAt(mouse.x, mapToItem(list, mouse.x, mouse.y).y + list.contentY)
                            if (to >= 0 && to !== from) {
                                steps.move(from, to, 1)
                                from = to
                            }
                        }
                    }
                    Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Theme.dividerColor }
                }
            }
        }
    }
}
