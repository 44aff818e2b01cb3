import QtQuick 2.12
import Zento 3.0

// A game window whose scene records every scale it takes, each axis on its own, with the size
// of the window content at that moment.
GameWindow {
    property alias scene: scene
    property var scales: []

    storeWindowGeometry: false
    activeScene: scene

    Scene {
        id: scene

        function record(axis, value) {
            var content = sceneGameWindowContent
            scales.push({ axis: axis, scale: value,
                          contentWidth: content ? content.width : 0,
                          contentHeight: content ? content.height : 0 })
        }

        onXScaleForSceneChanged: record("x", xScaleForScene)
        onYScaleForSceneChanged: record("y", yScaleForScene)
        Component.onCompleted: {
            record("x", xScaleForScene)
            record("y", yScaleForScene)
        }
    }
}
