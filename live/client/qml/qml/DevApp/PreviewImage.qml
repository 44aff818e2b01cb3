import QtQuick 2.12
import OrvixApps 1.0

// A catalogue picture: until it is loaded (or when it never is) a placeholder 0.56 times its
// height wide, in the background colour lightened, stands in its place.
Item {
    id: preview

    property url source
    readonly property bool loaded: image.status === Image.Ready

    signal clicked

    width: loaded ? image.width : height * 0.56
    height: Theme.dp(180)

    Rectangle {
        objectName: "placeholder"
        anchors.fill: parent
        visible: !preview.loaded
        color: Qt.lighter(Theme.backgroundColor, 1.1)
        border.color: Theme.dividerColor
    }

    Image {
        id: image
        height: parent.height
        width: status === Image.Ready && implicitHeight > 0
               ? implicitWidth * height / implicitHeight : 0
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        source: preview.source
        visible: preview.loaded
    }

    MouseArea {
        anchors.fill: parent
        onClicked: preview.clicked()
    }
}
