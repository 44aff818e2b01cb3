import QtQuick 2.12
import QtTest 1.12
import Zento 3.0

// Lines and polygons drawn on a canvas: their size and their pixels.
Item {
    id: root
    width: 200
    height: 200

    Rectangle {
        anchors.fill: parent
        color: "white"
    }

    LineItem {
        id: line
        x: 20
        y: 20
        points: [{"x": -10, "y": 0}, {"x": 10, "y": 0}]
        lineWidth: 4
        color: "blue"
        rounded: true
    }

    PolygonItem {
        id: polygon
        x: 100
        y: 100
        vertices: [{"x": 0, "y": 0}, {"x": 40, "y": 0}, {"x": 40, "y": 40}, {"x": 0, "y": 40}]
        color: "red"
        fill: true
    }

    // A triangle filled with a repeated yellow texture.
    PolygonItem {
        id: textured
        x: 20
        y: 100
        vertices: [{"x": 0, "y": 0}, {"x": 60, "y": 0}, {"x": 0, "y": 60}]
        texture: Qt.resolvedUrl("../orvixsprites/data/yellow.png")
    }

    TestCase {
        name: "Lines"
        when: windowShown

        function pixel(x, y) {
            var image = grabImage(root)
            var p = image.pixel(x, y)
            verify(p !== undefined, "no pixel at " + x + ", " + y + " of " + image.width + "x" + image.height)
            return p
        }

        function isColour(actual, r, g, b) {
            return Math.abs(actual.r - r) < 0.1 && Math.abs(actual.g - g) < 0.1
                    && Math.abs(actual.b - b) < 0.1
        }

        // The bounding box of the points and the origin, plus the line width on every side.
        function test_lineSize() {
            compare(line.width, 28)
            compare(line.height, 8)
        }

        // Negative coordinates shift the drawing: the line's middle lies at its x + 4 + 10.
        function test_linePixels() {
            tryVerify(function () { return isColour(pixel(34, 24), 0, 0, 1) }, 20000)
            // The round caps reach lineWidth / 2 beyond both ends.
            verify(isColour(pixel(23, 24), 0, 0, 1), String(pixel(23, 24)))
            verify(isColour(pixel(45, 24), 0, 0, 1), String(pixel(45, 24)))
            verify(isColour(pixel(34, 30), 1, 1, 1))
            line.rounded = false
            tryVerify(function () { return isColour(pixel(23, 24), 1, 1, 1) }, 20000)
            line.rounded = true
        }

        // Inside the path the texture repeats; outside it, nothing is drawn.
        function test_texturedPolygon() {
            tryVerify(function () { return isColour(pixel(30, 110), 1, 1, 0) }, 20000,
                      String(pixel(30, 110)))
            verify(isColour(pixel(25, 135), 1, 1, 0), "repeated: " + pixel(25, 135))
            verify(isColour(pixel(70, 150), 1, 1, 1), "outside: " + pixel(70, 150))
        }

        function test_polygon_data() {
            return [
                { tag: "filled", fill: true, inside: [1, 0, 0], edge: [1, 0, 0] },
                { tag: "stroked", fill: false, inside: [1, 1, 1], edge: [1, 0, 0] },
            ]
        }

        function test_polygon(data) {
            compare(polygon.width, 40)
            compare(polygon.height, 40)
            polygon.fill = data.fill
            tryVerify(function () {
                var p = pixel(120, 120)
                return isColour(p, data.inside[0], data.inside[1], data.inside[2])
            }, 20000)
            var edge = pixel(100, 120)
            verify(edge.r > 0.4 && edge.g < 0.6, String(edge))
            polygon.fill = true
        }
    }
}
