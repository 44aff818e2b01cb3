import QtQuick 2.12

// Random transitions between TexturePacker animations: its TexturePackerSpriteOrvix children
// play one at a time; after each loop of the current one the next is drawn by the weights of
// its "to" map, or the same one plays again without a map.
Item {
    id: sequence

    property string currentSprite
    readonly property var sprites: __sprites
    property bool running: true
    property bool mirror: false
    property alias mirrorX: sequence.mirror
    property bool mirrorY: false
    readonly property var currentSpriteObject: __spriteNamed(currentSprite)

    implicitWidth: currentSpriteObject ? currentSpriteObject.implicitWidth : 0
    implicitHeight: currentSpriteObject ? currentSpriteObject.implicitHeight : 0

    // The source of random numbers in [0, 1) for the weighted choice.
    property var __random: Math.random
    property var __sprites: []
    property var __connected: []
    property bool __firstByDefault: false
    property bool __choosingFirst: false

    function jumpTo(name) {
        if (currentSprite === name)
            __show()
        else
            currentSprite = name
    }

    function __spriteNamed(name) {
        for (var i = 0; i < __sprites.length; ++i) {
            if (__sprites[i].name === name)
                return __sprites[i]
        }
        return null
    }

    function __collect() {
        var found = []
        for (var i = 0; i < children.length; ++i) {
            if (children[i].objectName === "texturePackerSpriteOrvix")
                found.push(children[i])
        }
        for (var j = 0; j < found.length; ++j) {
            if (__connected.indexOf(found[j]) < 0) {
                __connected.push(found[j])
                found[j].sprite.loopFinished.connect(__loopFinished.bind(null, found[j]))
            }
        }
        __sprites = found
        // Without a sprite chosen, or when the chosen one is gone, the first plays, also when
        // sprites come, go or move before it later.
        if (found.length > 0 && (currentSprite === "" || __firstByDefault || !currentSpriteObject)) {
            __firstByDefault = true
            if (currentSprite !== found[0].name) {
                __choosingFirst = true
                currentSprite = found[0].name
                __choosingFirst = false
                return
            }
        }
        __show()
    }

    // Only the current sprite's loops choose the next one.
    function __loopFinished(sprite) {
        if (sprite === currentSpriteObject)
            __next()
    }

    function __show() {
        for (var i = 0; i < __sprites.length; ++i) {
            var sprite = __sprites[i]
            var current = sprite.name === currentSprite
            sprite.visible = current
            if (!current) {
                sprite.running = false
                continue
            }
            if (width > 0 && width !== implicitWidth)
                sprite.width = width
            if (height > 0 && height !== implicitHeight)
                sprite.height = height
            sprite.running = running
            if (running)
                sprite.restart()
        }
    }

    // The sprite that follows the current one, by the weights of its "to" map.
    function __next() {
        var sprite = currentSpriteObject
        if (!sprite)
            return
        var to = sprite.to
        var names = to ? Object.keys(to).sort() : []
        if (names.length === 0)
            return
        var sum = 0
        for (var i = 0; i < names.length; ++i)
            sum += Number(to[names[i]])
        var value = __random() * sum
        var low = 0
        for (var j = 0; j < names.length; ++j) {
            var high = low + Number(to[names[j]])
            if (value >= low && value < high) {
                jumpTo(names[j])
                return
            }
            low = high
        }
        console.log("TexturePackerSpriteSequenceItem Error: finding the right sprite for the "
                    + "given probabilities did not work. possible values: 0-" + sum
                    + " chosen value: " + value)
    }

    onCurrentSpriteChanged: {
        if (!__choosingFirst)
            __firstByDefault = false
        __show()
    }
    onRunningChanged: {
        var sprite = currentSpriteObject
        if (sprite)
            sprite.running = running
    }
    onChildrenChanged: if (__completed) __collect()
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
}
