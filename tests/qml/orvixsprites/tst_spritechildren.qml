import QtQuick 2.12
import QtTest 1.12
import Zento 3.0

// Sprite sequences whose sprites the program adds, removes or reorders while they run show
// them as a sequence loaded with those sprites would: the same sprites in the same order, the
// same current sprite, and the size and place it gives the sequence in the window.
Item {
    id: root
    width: 400
    height: 300

    TestCase {
        name: "SpriteChildren"
        when: windowShown

        // The sprites by name: frame size and first column on the strip.
        readonly property var frames: ({
            run: "frameWidth: 16; frameHeight: 16; frameCount: 2",
            jump: "frameWidth: 16; frameHeight: 16; startFrameColumn: 3; frameCount: 2",
            fall: "frameWidth: 8; frameHeight: 12; frameCount: 1",
        })
        readonly property var packedFrames: ({
            walk: "frameNames: [\"walk1\", \"walk2\"]",
            jump: "frameNames: [\"jump1\", \"jump2\"]",
        })

        function spriteText(packed, name) {
            return packed
                    ? "TexturePackerSprite { name: \"" + name + "\"; source: \""
                      + Qt.resolvedUrl("data/sheet.json") + "\"; " + packedFrames[name] + " }"
                    : "Sprite { name: \"" + name + "\"; " + frames[name] + " }"
        }

        function createSequence(packed, names) {
            var text = "import Zento 3.0\n"
                    + (packed ? "TexturePackerSpriteSequence" : "SpriteSequence")
                    + " { x: 40; y: 30; running: false\n"
                    + (packed ? "" : "defaultSource: \"" + Qt.resolvedUrl("data/strip.png") + "\"\n")
            for (var i = 0; i < names.length; i++)
                text += spriteText(packed, names[i]) + "\n"
            return createTemporaryQmlObject(text + "}\n", root)
        }

        function spriteNamed(sequence, name) {
            for (var i = 0; i < sequence.children.length; i++) {
                if (sequence.children[i].name === name)
                    return sequence.children[i]
            }
            return null
        }

        function shown(packed, sequence) {
            var sprites = packed ? sequence.sprites : sequence.spriteSequence.sprites
            var names = []
            for (var i = 0; i < sprites.length; i++)
                names.push(sprites[i].name)
            var corner = sequence.mapToItem(null, 0, 0)
            var current = sequence.currentSpriteObject
            return "sprites [" + names.join(",") + "], current " + sequence.currentSprite + " "
                    + (current ? current.name : "none") + ", at " + corner.x + "," + corner.y + " "
                    + sequence.width + "x" + sequence.height
        }

        function test_spritesAtRunTime_data() {
            var rows = []
            var kinds = [{ packed: false, tag: "" }, { packed: true, tag: ", packed" }]
            for (var k = 0; k < kinds.length; k++) {
                var packed = kinds[k].packed
                var first = packed ? "walk" : "run"
                var added = packed ? null : "fall"
                if (added) {
                    rows.push({ tag: "added at the end" + kinds[k].tag, packed: packed, change: "append",
                                before: [first, "jump"], after: [first, "jump", added] })
                    rows.push({ tag: "added first" + kinds[k].tag, packed: packed, change: "prepend",
                                before: [first, "jump"], after: [added, first, "jump"] })
                }
                rows.push({ tag: "first removed" + kinds[k].tag, packed: packed, change: "remove",
                            before: [first, "jump"], after: ["jump"] })
                rows.push({ tag: "reordered" + kinds[k].tag, packed: packed, change: "reorder",
                            before: [first, "jump"], after: ["jump", first] })
            }
            return rows
        }

        function test_spritesAtRunTime(data) {
            var sequence = createSequence(data.packed, data.before)
            var first = spriteNamed(sequence, data.before[0])
            switch (data.change) {
            case "append":
                Qt.createQmlObject("import Zento 3.0\n" + spriteText(data.packed, data.after[2]), sequence)
                break
            case "prepend":
                Qt.createQmlObject("import Zento 3.0\n" + spriteText(data.packed, data.after[0]), sequence)
                // The sprites after the new one go to the end again.
                first.parent = root
                first.parent = sequence
                var second = spriteNamed(sequence, data.before[1])
                second.parent = root
                second.parent = sequence
                break
            case "remove":
                first.destroy()
                break
            case "reorder":
                first.parent = root
                first.parent = sequence
                break
            }
            wait(0)
            var expected = shown(data.packed, createSequence(data.packed, data.after))
            compare(shown(data.packed, sequence), expected)
        }
    }
}
