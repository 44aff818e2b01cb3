import QtQuick 2.12
import QtTest 1.12
import Zento 3.0

// Parallax layers and the endlessly scrolling background.
Item {
    id: root
    width: 400
    height: 300

    Item {
        id: level
        ParallaxItem {
            id: half
            ratio: Qt.point(0.5, 0.25)
        }
        ParallaxItem {
            id: still
            ratio: Qt.point(0, 0)
        }
    }

    ParallaxScrollingBackground {
        id: background
        y: 100
        sourceImage: Qt.resolvedUrl("data/wide.png")
        movementVelocity: Qt.point(-500, 0)
        running: false
    }

    ParallaxScrollingBackground {
        id: falling
        x: 300
        sourceImage: Qt.resolvedUrl("data/wide.png")
        sourceImage2: Qt.resolvedUrl("data/+hd/wide.png")
        movementVelocity: Qt.point(0, 400)
        running: false
    }

    TestCase {
        name: "Parallax"
        when: windowShown

        // The frame clock of the scheduled game items, which an application starts with its
        // first window.
        function initTestCase() {
            stepDriver.start()
        }

        // A layer moves on screen at its ratio of the level's movement.
        function test_ratio_data() {
            return [
                { tag: "ratio 0.5, 0.25", item: "half", dx: -100, dy: 40, screenX: -50, screenY: 10 },
                { tag: "ratio 0", item: "still", dx: -100, dy: 40, screenX: 0, screenY: 0 },
            ]
        }

        function test_ratio(data) {
            var item = data.item === "half" ? half : still
            var before = item.mapToItem(root, 0, 0)
            level.x += data.dx
            level.y += data.dy
            var after = item.mapToItem(root, 0, 0)
            fuzzyCompare(after.x - before.x, data.screenX, 1e-9)
            fuzzyCompare(after.y - before.y, data.screenY, 1e-9)
            level.x = 0
            level.y = 0
        }

        // Downwards: a column of the first, the second (not mirrored) and the first image,
        // jumping back up by two images whenever it reaches 0.
        function test_verticalScrolling() {
            var container = falling.image.parent
            tryCompare(falling.image, "status", Image.Ready)
            compare(container.children[1].y, 50)
            verify(!container.children[1].mirrorY)
            compare(container.children[2].y, 100)
            compare(container.children[1].x, 0)
            falling.running = true
            tryVerify(function () { return container.y < -20 }, 20000)
            falling.running = false
        }

        // Three images in a row, the second mirrored; the row jumps back by two images at
        // the end so that the scrolling never ends.
        function test_scrolling() {
            tryCompare(background.image, "status", Image.Ready)
            compare(background.width, 100)
            compare(background.height, 50)
            var container = background.image.parent
            compare(container.children.length, 3)
            compare(container.children[1].x, 100)
            verify(container.children[1].mirror)
            compare(container.children[2].x, 200)
            background.running = true
            tryVerify(function () { return container.x < -20 }, 20000)
            // Past -200 it has jumped back towards 0 at least once.
            var lowest = 0
            var wrapped = false
            var last = container.x
            for (var i = 0; i < 60 && !wrapped; ++i) {
                wait(20)
                wrapped = container.x > last
                last = container.x
                verify(container.x <= 0 && container.x >= -200, "x " + container.x)
            }
            verify(wrapped)
            background.running = false
            background.resetBackgrounds()
            compare(container.x, 0)
        }
    }
}
