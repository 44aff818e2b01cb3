pragma Singleton
import QtQuick 2.12
import "../styles"
import "layering.js" as Layering

// Shows one image over the whole app window until it is tapped, closed or the back button is
// pressed.
QtObject {
    id: pictureViewer

    property Item currentViewer: null
    readonly property bool isOpen: currentViewer !== null

    signal opened(var image)
    signal closed

    function show(window, image, scaleImage) {
        if (currentViewer)
            return currentViewer
        window = Layering.application(window, Theme)
        var area = Layering.contentArea(window)
        if (!area) {
            console.warn("PictureViewer: no app window to show the picture in")
            return null
        }
        if (!__viewerComponent)
            __viewerComponent = Qt.createComponent(Qt.resolvedUrl("PictureViewerItem.qml"))
        var viewer = __viewerComponent.createObject(area, { image: image, scaleImage: scaleImage !== false })
        if (!viewer) {
            console.warn("PictureViewer: the viewer could not be created:", __viewerComponent.errorString())
            return null
        }
        viewer.finished.connect(function () { pictureViewer.closed() })
        viewer.closeRequested.connect(function () {
            if (pictureViewer.currentViewer === viewer)
                pictureViewer.close()
        })
        __window = window
        currentViewer = viewer
        viewer.open()
        opened(image)
        return viewer
    }

    function close() {
        if (!currentViewer)
            return false
        var viewer = currentViewer
        currentViewer = null
        viewer.close()
        return true
    }

    property Component __viewerComponent: null
    property var __window: null

    property Connections __backButton: Connections {
        target: pictureViewer.__window
        ignoreUnknownSignals: true
        function onBackButtonPressedGlobally(event) {
            if (!event.accepted && pictureViewer.close())
                event.accepted = true
        }
    }
}
