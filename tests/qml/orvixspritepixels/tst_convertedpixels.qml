import QtQuick 2.12
import QtTest 1.12
import Zento 3.0

// Converted-skeleton images as drawn in their slots' colours: a yellow image in a pure red
// slot keeps only its red channel; in a white slot at half alpha it is drawn at half opacity.
Item {
    id: root
    width: 100
    height: 60

    Rectangle {
        anchors.fill: parent
        color: "black"
    }

    SpineSkeleton {
        Slot {
            setupAttachment: redAttachment
            setupColor: "#ffff0000"
            Attachment {
                id: redAttachment
                SpineImage {
                    source: Qt.resolvedUrl("../orvixsprites/data/yellow.png")
                    trans.x: 20
                    trans.y: 20
                }
            }
        }
        Slot {
            setupAttachment: halfAttachment
            setupColor: "#80ffffff"
            Attachment {
                id: halfAttachment
                SpineImage {
                    source: Qt.resolvedUrl("../orvixsprites/data/yellow.png")
                    trans.x: 60
                    trans.y: 20
                }
            }
        }
    }

    Image {
        id: yellow
        source: Qt.resolvedUrl("../orvixsprites/data/yellow.png")
        visible: false
    }

    // The tint rendered into a live texture and shown instead.
    SpineColorShader {
        x: 70
        y: 40
        width: 20
        height: 20
        source: yellow
        color: "#ff00ff00"
        cached: true
    }

    TestCase {
        name: "ConvertedPixels"
        when: windowShown

        function colourAt(x, y) {
            var p = grabImage(root).pixel(x, y)
            verify(p !== undefined)
            return p
        }

        function test_tint_data() {
            return [
                { tag: "red slot", x: 20, y: 20, colour: [1, 0, 0] },
                { tag: "half alpha", x: 60, y: 20, colour: [0.5, 0.5, 0] },
                { tag: "outside", x: 40, y: 50, colour: [0, 0, 0] },
                { tag: "cached green tint", x: 80, y: 50, colour: [0, 1, 0] },
            ]
        }

        function test_tint(data) {
            tryVerify(function () {
                var p = colourAt(data.x, data.y)
                return Math.abs(p.r - data.colour[0]) < 0.08 && Math.abs(p.g - data.colour[1]) < 0.08
                        && Math.abs(p.b - data.colour[2]) < 0.08
            }, 20000, String(colourAt(data.x, data.y)))
        }
    }
}
