import QtQuick 2.12
import OrvixApps 1.0
import "layering.js" as Layering

// The full-window picture that PictureViewer shows: black behind the image, a close button at
// the top right and a tap anywhere to close; it hides the status bar while shown and destroys
// itself once faded out.
Rectangle {
    id: viewer

    property alias image: picture.source
    property bool scaleImage: true
    readonly property alias imageItem: picture

    signal finished
    signal closeRequested

    property bool __closing: false
    property int __savedStatusBarStyle: -1
    readonly property bool __larger: picture.implicitWidth > width || picture.implicitHeight > height

    function open() {
        Layering.raise(viewer)
        __savedStatusBarStyle = Theme.colors.statusBarStyle
        Theme.colors.statusBarStyle = Theme.colors.statusBarStyleHidden
        fade.to = 1
        fade.restart()
    }

    function close() {
        if (__closing)
            return false
        __closing = true
        if (__savedStatusBarStyle >= 0)
            Theme.colors.statusBarStyle = __savedStatusBarStyle
        fade.to = 0
        fade.restart()
        return true
    }

    anchors.fill: parent
    color: "black"
    opacity: 0
    visible: opacity > 0

    NumberAnimation {
        id: fade
        target: viewer
        property: "opacity"
        duration: 150
        onStopped: {
            if (viewer.__closing && viewer.opacity === 0) {
                viewer.finished()
                viewer.destroy()
            }
        }
    }

    // A tap anywhere closes.
    MouseArea {
        anchors.fill: parent
        onClicked: viewer.closeRequested()
    }

    Image {
        id: picture
        anchors.centerIn: parent
        width: viewer.scaleImage || viewer.__larger ? viewer.width : implicitWidth
        height: viewer.scaleImage || viewer.__larger ? viewer.height : implicitHeight
        fillMode: Image.PreserveAspectFit
        autoTransform: true
        asynchronous: true
    }

    IconButton {
        objectName: "pictureViewerCloseButton"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.rightMargin: Theme._nativeUtilsAvailable ? nativeUtils.safeAreaInsets.right : 0
        anchors.topMargin: Theme.safeAreaTop
        icon: "close"
        size: Theme.dp(22)
        color: "white"
        selectedColor: "white"
        iconTextItem.font.family: Theme.androidIconFont.name
        onClicked: viewer.closeRequested()
    }
}
