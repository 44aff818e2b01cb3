import QtQuick 2.12
import "ContentScale.js" as ContentScale

// An image delivered in up to three qualities: the file selector picks the base file or the
// one in a "+hd" (twice the pixels) or "+hd2" (four times) folder, and the image is scaled
// back so that the item keeps the base version's size.
Item {
    id: item

    property url source
    // 1 for a base file, 0.5 for a "+hd" file, 0.25 for a "+hd2" file.
    readonly property real contentScaleFactor: ContentScale.ofSource(
        image.source, internalContentScaleFactorForImages)
    property alias image: image
    property alias asynchronous: image.asynchronous
    property alias cache: image.cache
    property alias fillMode: image.fillMode
    property alias horizontalAlignment: image.horizontalAlignment
    property alias verticalAlignment: image.verticalAlignment
    property alias paintedWidth: image.paintedWidth
    property alias paintedHeight: image.paintedHeight
    property alias progress: image.progress
    property alias smooth: image.smooth
    property alias sourceSize: image.sourceSize
    property alias status: image.status
    property alias mirror: image.mirror
    property alias mirrorX: image.mirror
    property bool mirrorY: false
    property bool translateToCenterAnchor: false

    // The item's size in base pixels follows the file until it is given one.
    implicitWidth: image.implicitWidth * contentScaleFactor
    implicitHeight: image.implicitHeight * contentScaleFactor

    transform: [
        Scale {
            origin.y: item.height / 2
            yScale: item.mirrorY ? -1 : 1
        },
        Translate {
            x: item.translateToCenterAnchor ? -item.width / 2 : 0
            y: item.translateToCenterAnchor ? -item.height / 2 : 0
        }
    ]

    Image {
        id: image
        source: item.source
        transformOrigin: Item.TopLeft
        scale: item.contentScaleFactor
        width: item.width / item.contentScaleFactor
        height: item.height / item.contentScaleFactor
    }
}
