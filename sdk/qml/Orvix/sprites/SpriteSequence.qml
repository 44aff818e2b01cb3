import QtQuick 2.12
import QtQuick 2.12 as QQ
import "../core/childorder.js" as ChildOrder

// A state machine of sprite animations over the toolkit's sprite sequence. Its sprites are
// the SpriteOrvix children (other children are ignored) or the sprites list.
Item {
    id: sequence

    property url spriteSheetSource
    property url defaultSource: spriteSheetSource
    property var sprites: []
    readonly property alias spriteSequence: inner
    property real contentScaleFactor: 1
    property alias goalSprite: inner.goalSprite
    property alias running: inner.running
    property alias interpolate: inner.interpolate
    readonly property alias currentSprite: inner.currentSprite
    readonly property var currentSpriteObject: __spriteNamed(inner.currentSprite)
    property bool mirror: false
    property alias mirrorX: sequence.mirror
    property bool mirrorY: false

    implicitWidth: currentSpriteObject ? currentSpriteObject.frameWidth : 0
    implicitHeight: currentSpriteObject ? currentSpriteObject.frameHeight : 0

    property var __collected: []

    function jumpTo(name) {
        inner.jumpTo(name)
    }

    function __spriteNamed(name) {
        for (var i = 0; i < __collected.length; ++i) {
            if (__collected[i].name === name)
                return __collected[i]
        }
        return null
    }

    function __collect() {
        var found = []
        var given = sprites || []
        for (var i = 0; i < given.length; ++i)
            found.push(given[i])
        for (var j = 0; j < data.length; ++j) {
            var child = data[j]
            if (child && child.objectName === "spriteOrvix" && found.indexOf(child) < 0)
                found.push(child)
        }
        var inners = []
        for (var k = 0; k < found.length; ++k) {
            found[k].__sequence = sequence
            inners.push(found[k].sprite)
        }
        __collected = found
        if (found.length > 0)
            contentScaleFactor = found[0].contentScaleFactor
        inner.sprites = inners
        for (var m = 0; m < found.length; ++m)
            found[m].__setUp = true
    }

    // A set-up sprite whose source or frame changed: the sequence is built anew, at the
    // sprite's content scale.
    function __rebuild(spriteContentScale) {
        contentScaleFactor = spriteContentScale
        __recreate()
    }

    // The inner sequence built anew starts at its first sprite with its next frame, which a
    // sequence that does not run does not ask for itself.
    function __recreate() {
        if (typeof system === "undefined" || !system || !system.recreateSprite)
            return
        system.recreateSprite(inner)
        inner.update()
    }

    // Sprites given, taken away or moved while the sequence runs: it starts anew with them, as
    // it would when loaded with them.
    function __recollect() {
        var before = __collected
        __collect()
        if (!ChildOrder.same(before, __collected))
            __recreate()
    }

    onSpritesChanged: if (__completed) __recollect()
    onChildrenChanged: if (__completed) __recollect()
    property bool __completed: false
    Component.onCompleted: {
        __completed = true
        __collect()
    }

    transform: Scale {
        origin.x: sequence.width / 2
        origin.y: sequence.height / 2
        xScale: sequence.mirror ? -1 : 1
        yScale: sequence.mirrorY ? -1 : 1
    }

    QQ.SpriteSequence {
        id: inner
        transformOrigin: Item.TopLeft
        interpolate: false
        scale: sequence.contentScaleFactor
        width: sequence.width / sequence.contentScaleFactor
        height: sequence.height / sequence.contentScaleFactor
    }
}
