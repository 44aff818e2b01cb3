import QtQuick 2.12
import QtTest 1.12
import Zento 3.0

// Frames of the sprite wrappers as drawn: a strip of 16 x 16 frames in red, green, blue and
// yellow, and a TexturePacker sheet of the same strip.
Item {
    id: root
    width: 200
    height: 100

    Rectangle {
        anchors.fill: parent
        color: "black"
    }

    SingleSpriteFromSpriteSheet {
        id: still
        x: 10
        y: 10
        source: Qt.resolvedUrl("../orvixsprites/data/strip.png")
        frameWidth: 16
        frameHeight: 16
        startFrameColumn: 2
    }

    SpriteSequence {
        id: sequence
        x: 40
        y: 10
        defaultSource: Qt.resolvedUrl("../orvixsprites/data/strip.png")
        goalSprite: ""
        Sprite {
            name: "idle"
            frameWidth: 16
            frameHeight: 16
            startFrameColumn: 4
            frameCount: 1
        }
    }

    TexturePackerAnimatedSprite {
        id: packed
        x: 70
        y: 10
        source: Qt.resolvedUrl("../orvixsprites/data/sheet.json")
        frameNames: ["jump1"]
        running: false
    }

    MultiResolutionImage {
        id: hdImage
        x: 100
        y: 10
        source: Qt.resolvedUrl("../orvixsprites/data/+hd/wide.png")
    }

    TestCase {
        name: "SpritePixels"
        when: windowShown

        function colourAt(x, y) {
            var image = grabImage(root)
            var p = image.pixel(x, y)
            verify(p !== undefined, "no pixel at " + x + ", " + y + " of " + image.width + "x" + image.height)
            return p
        }

        function near(actual, r, g, b) {
            return Math.abs(actual.r - r) < 0.1 && Math.abs(actual.g - g) < 0.1
                    && Math.abs(actual.b - b) < 0.1
        }

        function test_frames_data() {
            return [
                { tag: "still sprite, second frame", x: 18, y: 18, colour: [0, 1, 0] },
                { tag: "sequence, fourth frame", x: 48, y: 18, colour: [1, 1, 0] },
                { tag: "packed sprite frame", x: 78, y: 18, colour: [0, 0, 1] },
                { tag: "+hd image inside its base size", x: 195, y: 55, colour: [1, 0, 0] },
                { tag: "beside the +hd image", x: 195, y: 65, colour: [0, 0, 0] },
            ]
        }

        function test_frames(data) {
            tryVerify(function () {
                return near(colourAt(data.x, data.y), data.colour[0], data.colour[1], data.colour[2])
            }, 20000, String(colourAt(data.x, data.y)))
        }

        // A still frame moved at run time is shown at once.
        function test_moveStillFrame() {
            still.startFrameColumn = 3
            tryVerify(function () { return near(colourAt(18, 18), 0, 0, 1) }, 20000)
            still.startFrameColumn = 2
            tryVerify(function () { return near(colourAt(18, 18), 0, 1, 0) }, 20000)
        }
    }
}
