import QtQuick 2.12
import Zento 3.0

// A PathView places its items along an ellipse; dragging turns it, and the item in front is
// larger and named below.
App {
    NavigationStack {
        Page {
            title: "PathView"

            PathView {
                id: view
                anchors.fill: parent
                model: ["Red", "Green", "Blue", "Orange", "Purple", "Teal"]
                pathItemCount: 6
                preferredHighlightBegin: 0.5
                preferredHighlightEnd: 0.5
                delegate: Rectangle {
                    width: dp(64); height: width; radius: width / 2
                    color: modelData.toLowerCase()
                    scale: PathView.isCurrentItem ? 1.4 : 0.8
                    Behavior on scale { NumberAnimation { duration: 150 } }
                    MouseArea { anchors.fill: parent; onClicked: view.currentIndex = index }
                }
                path: Path {
                    startX: view.width / 2; startY: view.height * 0.75
                    PathArc { x: view.width / 2; y: view.height * 0.25; radiusX: view.width * 0.4; radiusY: view.height * 0.25 }
                    PathArc { x: view.width / 2; y: view.height * 0.75; radiusX: view.width * 0.4; radiusY: view.height * 0.25 }
                }
            }
            AppText {
                anchors.centerIn: parent
                font.pixelSize: sp(22)
                text: view.model[view.currentIndex]
            }
        }
    }
}
