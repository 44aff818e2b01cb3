import QtQuick 2.12
import "." as Converted

// An image attachment of a converted skeleton: centred, then scaled, rotated and translated;
// drawn in its slot's colour, whose alpha is its opacity; a colour other than white tints it
// through the colour shader.
Image {
    id: image

    property Rotation rot: Rotation {}
    property Translate trans: Translate {}
    property Scale scale: Scale {}
    property Translate center: Translate {
        x: -image.width / 2
        y: -image.height / 2
    }
    // The colour of the slot that holds the attachment holding this image.
    readonly property color color: parent && parent.parent && parent.parent.setupColor !== undefined
                                   ? parent.parent.color : "white"
    readonly property bool tinted: color.r !== 1 || color.g !== 1 || color.b !== 1

    transform: [center, scale, rot, trans]
    opacity: color.a

    layer.enabled: tinted
    layer.effect: Converted.SpineColorShader {
        color: Qt.rgba(image.color.r, image.color.g, image.color.b, 1)
    }
}
