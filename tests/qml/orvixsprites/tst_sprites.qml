import QtQuick 2.12
import QtTest 1.12
import Zento 3.0

// The sprite wrappers' frame geometry and sizes, and the weighted transitions of a
// TexturePacker sprite sequence.
Item {
    id: root
    width: 400
    height: 300

    SpriteSequence {
        id: sequence
        running: false
        defaultSource: Qt.resolvedUrl("data/strip.png")
        Sprite {
            name: "run"
            frameWidth: 16
            frameHeight: 16
            frameCount: 2
            to: {"jump": 1}
        }
        Sprite {
            name: "jump"
            frameWidth: 16
            frameHeight: 16
            startFrameColumn: 3
            frameCount: 2
        }
        MouseArea {
            id: ignoredChild
        }
    }

    SingleSpriteFromSpriteSheet {
        id: still
        y: 50
        source: Qt.resolvedUrl("data/strip.png")
        frameWidth: 16
        frameHeight: 16
    }

    TexturePackerSpriteSequence {
        id: packed
        y: 100
        running: false
        TexturePackerSprite {
            name: "walk"
            source: Qt.resolvedUrl("data/sheet.json")
            frameNames: ["walk1", "walk2"]
            to: {"walk": 3, "jump": 1}
        }
        TexturePackerSprite {
            name: "jump"
            source: Qt.resolvedUrl("data/sheet.json")
            frameNames: ["jump1", "jump2"]
        }
    }

    TestCase {
        name: "Sprites"
        when: windowShown

        // The sequence hands its sprites, and only them, to the toolkit's sequence.
        function test_sequenceCollectsSprites() {
            compare(sequence.spriteSequence.sprites.length, 2)
            compare(sequence.currentSprite, "run")
            compare(sequence.currentSpriteObject.name, "run")
            compare(sequence.width, 16)
            compare(sequence.height, 16)
            compare(sequence.contentScaleFactor, 1)
        }

        function test_jumpTo() {
            sequence.running = true
            sequence.jumpTo("jump")
            tryCompare(sequence, "currentSprite", "jump")
            compare(sequence.currentSpriteObject.name, "jump")
            sequence.jumpTo("run")
            tryCompare(sequence, "currentSprite", "run")
            sequence.running = false
        }

        // A set-up sprite given a "+hd" sheet rebuilds the sequence at that content scale.
        function test_sourceChange() {
            var run = sequence.currentSpriteObject
            compare(run.name, "run")
            run.source = Qt.resolvedUrl("data/+hd/wide.png")
            compare(run.contentScaleFactor, 0.5)
            compare(sequence.contentScaleFactor, 0.5)
            compare(sequence.spriteSequence.scale, 0.5)
            compare(run.sprite.frameWidth, 32)
            compare(sequence.spriteSequence.sprites.length, 2)
            run.source = Qt.resolvedUrl("data/strip.png")
            compare(sequence.contentScaleFactor, 1)
            compare(run.sprite.frameWidth, 16)
        }

        // Frame positions from the start column and row, in base pixels.
        function test_frameGeometry_data() {
            return [
                { tag: "first", column: 1, row: 1, x: 0, y: 0 },
                { tag: "third", column: 3, row: 1, x: 32, y: 0 },
                { tag: "second row", column: 2, row: 2, x: 16, y: 16 },
            ]
        }

        function test_frameGeometry(data) {
            still.startFrameColumn = data.column
            still.startFrameRow = data.row
            compare(still.frameX, data.x)
            compare(still.frameY, data.y)
            compare(still.sprite.frameX, data.x)
            compare(still.sprite.frameY, data.y)
            compare(still.width, 16)
            compare(still.height, 16)
            verify(!still.running)
            still.startFrameColumn = 1
            still.startFrameRow = 1
        }

        // advance() moves to the next frame and from the last to the first, also before the
        // sprite's image has loaded: without a source, or right after the source is set.
        function test_advance_data() {
            return [
                { tag: "still, without a source", type: "SingleSpriteFromSpriteSheet",
                  frames: 1, source: "", loaded: false, current: [0, 0] },
                { tag: "still, its image loading", type: "SingleSpriteFromSpriteSheet",
                  frames: 1, source: "data/strip.png", loaded: false, current: [0, 0] },
                { tag: "three frames, without a source", type: "AnimatedSprite",
                  frames: 3, source: "", loaded: false, current: [1, 2, 0] },
                { tag: "three frames, its image loading", type: "AnimatedSprite", frames: 3,
                  source: "data/strip.png", loaded: false, current: [1, 2, 0, 1] },
                { tag: "three frames, loaded", type: "AnimatedSprite", frames: 3,
                  source: "data/strip.png", loaded: true, current: [1, 2, 0, 1] },
            ]
        }

        function test_advance(data) {
            var sprite = createTemporaryQmlObject(
                        "import Zento 3.0\n" + data.type + " { running: false; frameWidth: 16; "
                        + "frameHeight: 16; frameCount: " + data.frames + " }", root)
            if (data.source !== "")
                sprite.source = Qt.resolvedUrl(data.source)
            if (data.loaded)
                waitForRendering(sprite)
            var current = []
            for (var i = 0; i < data.current.length; ++i) {
                sprite.advance()
                current.push(sprite.currentFrame)
            }
            compare(current, data.current)
            verify(!sprite.running)
            waitForRendering(sprite)
        }

        // A "+hd" sheet is read in file pixels and drawn at half scale.
        function test_hdSheet() {
            var sprite = createTemporaryQmlObject(
                        "import Zento 3.0\nAnimatedSprite { running: false; frameWidth: 50; frameHeight: 25 }",
                        root)
            sprite.source = Qt.resolvedUrl("data/+hd/wide.png")
            compare(sprite.contentScaleFactor, 0.5)
            compare(sprite.sprite.frameWidth, 100)
            compare(sprite.sprite.frameHeight, 50)
            compare(sprite.width, 50)
            var right = sprite.sprite.mapToItem(root, sprite.sprite.width, sprite.sprite.height)
            var left = sprite.mapToItem(root, 0, 0)
            compare(right.x - left.x, 50)
            compare(right.y - left.y, 25)
        }

        function test_mirror() {
            still.mirror = true
            var left = still.mapToItem(root, 0, 0)
            var right = still.mapToItem(root, 16, 0)
            compare(left.x - right.x, 16)
            still.mirror = false
        }

        // With a fixed random source: the weights are taken in key order, so of the sum 4,
        // [0, 1) picks "jump" and [1, 4) "walk"; "jump" has no map and stays.
        function test_weightedTo_data() {
            return [
                { tag: "0.0 jump", random: 0.0, next: "jump" },
                { tag: "0.24 jump", random: 0.24, next: "jump" },
                { tag: "0.25 walk", random: 0.25, next: "walk" },
                { tag: "0.99 walk", random: 0.99, next: "walk" },
            ]
        }

        function test_weightedTo(data) {
            packed.jumpTo("walk")
            compare(packed.currentSprite, "walk")
            verify(packed.currentSpriteObject.visible)
            packed.__random = function () { return data.random }
            packed.currentSpriteObject.sprite.loopFinished()
            compare(packed.currentSprite, data.next)
            compare(packed.currentSpriteObject.visible, true)
            for (var i = 0; i < packed.sprites.length; ++i)
                compare(packed.sprites[i].visible, packed.sprites[i].name === data.next)
            // Without a map the same sprite plays again.
            packed.jumpTo("jump")
            packed.currentSpriteObject.sprite.loopFinished()
            compare(packed.currentSprite, "jump")
        }

        // Over many loops "walk" is followed by "walk" three times out of four.
        function test_weightedToShare() {
            var state = 1
            // A fixed multiplicative congruential generator.
            packed.__random = function () {
                state = (state * 16807) % 2147483647
                return state / 2147483647
            }
            var walks = 0
            for (var i = 0; i < 400; ++i) {
                packed.jumpTo("walk")
                packed.currentSpriteObject.sprite.loopFinished()
                if (packed.currentSprite === "walk")
                    ++walks
            }
            verify(walks > 270 && walks < 330, walks + " of 400")
        }

        function test_packedSize() {
            packed.jumpTo("walk")
            compare(packed.width, 16)
            compare(packed.height, 16)
            compare(packed.sprites.length, 2)
        }
    }
}
