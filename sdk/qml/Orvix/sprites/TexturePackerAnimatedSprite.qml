import QtQuick 2.12
import Orvix 2.0 as Native

// A frame animation from a TexturePacker sprite sheet over the native sprite item. Its size
// follows the frame's size in base pixels until it is given one.
Item {
    id: wrapper

    property alias frameNames: sprite.frameNames
    property alias source: sprite.source
    property alias fillMode: sprite.fillMode
    property alias frameRate: sprite.frameRate
    property alias loops: sprite.loops
    property alias running: sprite.running
    property alias paused: sprite.paused
    property alias reverse: sprite.reverse
    property alias currentFrame: sprite.currentFrame
    property alias interpolate: sprite.interpolate
    readonly property alias sprite: sprite
    property bool mirror: false
    property alias mirrorX: wrapper.mirror
    property bool mirrorY: false

    signal clearCache()
    onClearCache: sprite.clearCache()

    implicitWidth: sprite.implicitWidth
    implicitHeight: sprite.implicitHeight

    function start() {
        sprite.start()
    }
    function stop() {
        sprite.stop()
    }
    function restart() {
        sprite.restart()
    }
    function pause() {
        sprite.pause()
    }
    function resume() {
        sprite.resume()
    }
    function advance() {
        sprite.advance()
    }

    // A size given to the wrapper reaches the native sprite in sheet pixels.
    function __applySize() {
        if (width !== implicitWidth)
            sprite.setWidthScaled(width)
        if (height !== implicitHeight)
            sprite.setHeightScaled(height)
    }
    onWidthChanged: __applySize()
    onHeightChanged: __applySize()

    transform: Scale {
        origin.x: wrapper.width / 2
        origin.y: wrapper.height / 2
        xScale: wrapper.mirror ? -1 : 1
        yScale: wrapper.mirrorY ? -1 : 1
    }

    Native.TexturePackerSpriteInternal {
        id: sprite
        smooth: wrapper.smooth
        onTextureScaleChanged: wrapper.__applySize()
        onSourceChanged: wrapper.__applySize()
    }
}
