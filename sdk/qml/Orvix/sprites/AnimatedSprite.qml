import QtQuick 2.12
import "ContentScale.js" as ContentScale
import QtQuick 2.12 as QQ

// A single frame animation over the toolkit's animated sprite, in base pixels: frames of
// equal size in a row of a sprite sheet that may come in a higher quality.
Item {
    id: spriteItem

    property real frameWidth
    property real frameHeight
    property int startFrameColumn: 1
    property int startFrameRow: 1
    readonly property real frameX: (startFrameColumn - 1) * frameWidth
    readonly property real frameY: (startFrameRow - 1) * frameHeight
    readonly property real contentScaleFactor: ContentScale.ofSource(
        sprite.source, internalContentScaleFactorForImages)
    readonly property alias sprite: sprite

    property alias currentFrame: sprite.currentFrame
    property alias frameCount: sprite.frameCount
    property alias frameDuration: sprite.frameDuration
    property alias frameRate: sprite.frameRate
    property alias frameSync: sprite.frameSync
    property alias interpolate: sprite.interpolate
    property alias loops: sprite.loops
    property alias paused: sprite.paused
    property alias reverse: sprite.reverse
    property alias running: sprite.running
    property alias source: sprite.source
    property bool mirror: false
    property alias mirrorX: spriteItem.mirror
    property bool mirrorY: false

    implicitWidth: frameWidth
    implicitHeight: frameHeight

    // The next frame, after the last the first. Counted here: the toolkit sprite's own advance
    // divides by the frame count of the sheet it has laid out, which is none until its image
    // has loaded (no source yet, or one still loading), and ends the program then.
    function advance() {
        var count = Math.max(1, sprite.frameCount)
        sprite.currentFrame = ((sprite.currentFrame + 1) % count + count) % count
    }
    function pause() {
        sprite.pause()
    }
    function restart() {
        sprite.restart()
    }
    function resume() {
        sprite.resume()
    }

    // A stopped sprite shows a moved frame only once its animation is restarted and stopped.
    function __showMovedFrame() {
        if (!sprite.running) {
            sprite.restart()
            sprite.running = false
        }
    }
    onFrameXChanged: __showMovedFrame()
    onFrameYChanged: __showMovedFrame()

    transform: Scale {
        origin.x: spriteItem.width / 2
        origin.y: spriteItem.height / 2
        xScale: spriteItem.mirror ? -1 : 1
        yScale: spriteItem.mirrorY ? -1 : 1
    }

    QQ.AnimatedSprite {
        id: sprite
        transformOrigin: Item.TopLeft
        interpolate: false
        scale: spriteItem.contentScaleFactor
        width: spriteItem.width / spriteItem.contentScaleFactor
        height: spriteItem.height / spriteItem.contentScaleFactor
        frameX: spriteItem.frameX / spriteItem.contentScaleFactor
        frameY: spriteItem.frameY / spriteItem.contentScaleFactor
        frameWidth: spriteItem.frameWidth / spriteItem.contentScaleFactor
        frameHeight: spriteItem.frameHeight / spriteItem.contentScaleFactor
    }
}
