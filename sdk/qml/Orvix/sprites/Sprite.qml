import QtQuick 2.12
import "ContentScale.js" as ContentScale
import QtQuick 2.12 as QQ

// One animation of a sprite sequence: frames of equal size in a row of a sprite sheet, given
// in base pixels; the sheet may come in a higher quality (see MultiResolutionImage).
Item {
    id: spriteItem
    objectName: "spriteOrvix"
    visible: false

    property real frameWidth
    property real frameHeight
    property int startFrameColumn: 1
    property int startFrameRow: 1
    readonly property real frameX: (startFrameColumn - 1) * frameWidth
    readonly property real frameY: (startFrameRow - 1) * frameHeight
    readonly property real contentScaleFactor: ContentScale.ofSource(
        sprite.source, internalContentScaleFactorForImages)
    // The toolkit sprite handed to the sequence.
    readonly property alias sprite: sprite

    property alias duration: sprite.duration
    property alias durationVariation: sprite.durationVariation
    property alias frameCount: sprite.frameCount
    property alias frameDuration: sprite.frameDuration
    property alias frameDurationVariation: sprite.frameDurationVariation
    property alias frameRate: sprite.frameRate
    property alias frameRateVariation: sprite.frameRateVariation
    property alias frameSync: sprite.frameSync
    property alias name: sprite.name
    property alias randomStart: sprite.randomStart
    property alias reverse: sprite.reverse
    property alias source: sprite.source
    property alias to: sprite.to

    // Set by the sequence that shows this sprite.
    property Item __sequence: null
    property bool __setUp: false

    // Read from the source itself: the content scale binding may not have followed it yet.
    function __rebuild() {
        if (__setUp && __sequence)
            __sequence.__rebuild(ContentScale.ofSource(sprite.source,
                                                       internalContentScaleFactorForImages))
    }

    onFrameXChanged: __rebuild()
    onFrameYChanged: __rebuild()

    QQ.Sprite {
        id: sprite
        source: spriteItem.__sequence ? spriteItem.__sequence.defaultSource : ""
        frameX: spriteItem.frameX / spriteItem.contentScaleFactor
        frameY: spriteItem.frameY / spriteItem.contentScaleFactor
        frameWidth: spriteItem.frameWidth / spriteItem.contentScaleFactor
        frameHeight: spriteItem.frameHeight / spriteItem.contentScaleFactor
        onSourceChanged: spriteItem.__rebuild()
    }
}
