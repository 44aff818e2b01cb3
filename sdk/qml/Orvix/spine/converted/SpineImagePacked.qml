import QtQuick 2.12
import "." as Converted
import "../../sprites" as Sprites

// An image attachment of a converted skeleton drawn from the skeleton's sprite sheet
// ("sprites.json" in the root's imageFolderAndDash folder); placed and coloured like a
// SpineImage.
Item {
    id: image

    property url source
    property Rotation rot: Rotation {}
    property Translate trans: Translate {}
    property Scale scale: Scale {}
    property Translate center: Translate {
        x: -image.width / 2
        y: -image.height / 2
    }
    readonly property color color: parent && parent.parent && parent.parent.setupColor !== undefined
                                   ? parent.parent.color : "white"
    readonly property bool tinted: color.r !== 1 || color.g !== 1 || color.b !== 1
    // The skeleton root is three levels up: attachment, slot, skeleton.
    readonly property string spineFolder: {
        var root = parent && parent.parent ? parent.parent.parent : null
        return root && root.imageFolderAndDash !== undefined ? String(root.imageFolderAndDash) : ""
    }
    // Where the skeleton folder ends in the (resolved) source.
    readonly property int __folderEnd: {
        var text = source.toString()
        var at = spineFolder !== "" ? text.lastIndexOf(spineFolder) : -1
        return at >= 0 ? at + spineFolder.length : -1
    }
    readonly property string frameName: __folderEnd >= 0
                                        ? source.toString().substring(__folderEnd).replace("/", "_")
                                        : ""
    readonly property string __sheet: __folderEnd >= 0
                                      ? source.toString().substring(0, __folderEnd) + "sprites.json"
                                      : ""

    implicitWidth: sprite.implicitWidth
    implicitHeight: sprite.implicitHeight
    transform: [center, scale, rot, trans]
    opacity: color.a

    layer.enabled: tinted
    layer.effect: Converted.SpineColorShader {
        color: Qt.rgba(image.color.r, image.color.g, image.color.b, 1)
    }

    // Made once the sheet is known: a sprite without a source warns.
    Loader {
        id: sprite
        anchors.fill: parent
        active: image.__sheet !== ""
        sourceComponent: Sprites.TexturePackerAnimatedSprite {
            source: image.__sheet
            frameNames: [image.frameName]
            running: false
        }
    }
}
