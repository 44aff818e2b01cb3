import QtQuick 2.12
import Zento 3.0

// A GridView of colour tiles that fills as many columns as fit; tapping a tile selects it.
App {
    NavigationStack {
        Page {
            title: "GridView"

            GridView {
                id: grid
                anchors.fill: parent
                anchors.margins: dp(8)
                cellWidth: dp(90)
                cellHeight: dp(90)
                model: 30
                currentIndex: -1
                delegate: Rectangle {
                    width: grid.cellWidth - dp(8)
                    height: grid.cellHeight - dp(8)
                    radius: dp(6)
                    color: Qt.hsla(index / 30, 0.6, 0.55, 1)
                    border.width: GridView.isCurrentItem ? dp(4) : 0
                    border.color: "#212121"
                    AppText { anchors.centerIn: parent; color: "white"; text: index + 1 }
                    MouseArea { anchors.fill: parent; onClicked: grid.currentIndex = index }
                }
            }
        }
    }
}
