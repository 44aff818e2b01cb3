import QtQuick 2.12

// An image chooser for a URL property: the image, its file name and the "*.png" files of its
// folder as 64 x 64 thumbnails; tapping one chooses it.
ItemEditorBaseDelegate {
    id: textureDelegate

    readonly property string url: modelWrite !== undefined ? String(modelWrite) : ""
    readonly property string folder: url.substring(0, url.lastIndexOf("/") + 1)
    readonly property var files: folder !== "" ? fileUtils.listFiles(folder, ["*.png"]) : []

    EditorLabel {
        editorStyle: textureDelegate.itemEditor ? textureDelegate.itemEditor.itemEditorStyle : null
        color: textureDelegate.labelColor
        text: textureDelegate.labelText + ": " + fileUtils.cropPathAndKeepFilename(textureDelegate.url)
    }

    Image {
        objectName: "image"
        width: 64
        height: 64
        fillMode: Image.PreserveAspectFit
        source: textureDelegate.url
    }

    Flow {
        width: parent.width
        spacing: 2
        Repeater {
            model: textureDelegate.files
            Image {
                objectName: "thumbnail_" + modelData
                width: 64
                height: 64
                fillMode: Image.PreserveAspectFit
                source: textureDelegate.folder + modelData
                MouseArea {
                    anchors.fill: parent
                    onClicked: textureDelegate.modelWrite = textureDelegate.folder + modelData
                }
            }
        }
    }
}
