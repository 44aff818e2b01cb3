import QtQuick 2.12
import QtTest 1.12
import Zento 3.0

// Images in up to three qualities keep the base version's size.
Item {
    id: root
    width: 400
    height: 300

    MultiResolutionImage {
        id: image
    }

    TestCase {
        name: "MultiResolutionImage"
        when: windowShown

        function cleanup() {
            image.source = ""
            image.width = Qt.binding(function () { return image.implicitWidth })
            image.height = Qt.binding(function () { return image.implicitHeight })
            image.mirrorY = false
            image.translateToCenterAnchor = false
        }

        // The same picture in three qualities: 100 x 50, 200 x 100 in "+hd", 400 x 200 in "+hd2".
        function test_size_data() {
            return [
                { tag: "base", file: "data/wide.png", scale: 1, width: 100, height: 50, fileWidth: 100 },
                { tag: "+hd", file: "data/+hd/wide.png", scale: 0.5, width: 100, height: 50, fileWidth: 200 },
                { tag: "+hd2", file: "data/+hd2/wide.png", scale: 0.25, width: 100, height: 50, fileWidth: 400 },
            ]
        }

        function test_size(data) {
            image.source = Qt.resolvedUrl(data.file)
            tryCompare(image, "status", Image.Ready)
            compare(image.contentScaleFactor, data.scale)
            compare(image.width, data.width)
            compare(image.height, data.height)
            compare(image.image.width, data.fileWidth)
            // The drawn image covers the item in the window.
            var topLeft = image.image.mapToItem(root, 0, 0)
            var bottomRight = image.image.mapToItem(root, image.image.width, image.image.height)
            compare(bottomRight.x - topLeft.x, data.width)
            compare(bottomRight.y - topLeft.y, data.height)
        }

        // A set width draws the "+hd" file twice as wide before it is scaled back.
        function test_setWidth() {
            image.source = Qt.resolvedUrl("data/+hd/wide.png")
            tryCompare(image, "status", Image.Ready)
            image.width = 60
            compare(image.image.width, 120)
            compare(image.image.height, 100)
            var right = image.image.mapToItem(root, image.image.width, 0)
            compare(right.x - image.mapToItem(root, 0, 0).x, 60)
        }

        function test_centreAnchorAndFlip() {
            image.source = Qt.resolvedUrl("data/wide.png")
            tryCompare(image, "status", Image.Ready)
            image.translateToCenterAnchor = true
            var topLeft = image.mapToItem(root, 0, 0)
            compare(topLeft.x, -50)
            compare(topLeft.y, -25)
            image.translateToCenterAnchor = false
            image.mirrorY = true
            // Flipped about its own height: the top edge is drawn at the bottom.
            compare(image.mapToItem(root, 0, 0).y, 50)
            compare(image.mapToItem(root, 0, 50).y, 0)
        }
    }
}
