import QtQuick 2.12
import QtTest 1.12
import Zento 3.0

// The size of lines and polygons: the bounding box of the drawable points and the origin.
Item {
    id: root
    width: 200
    height: 200

    LineItem {
        id: line
        lineWidth: 2
    }

    PolygonItem {
        id: polygon
    }

    TestCase {
        name: "LineSize"

        function test_size_data() {
            return [
                { tag: "points", points: [{"x": -10, "y": 5}, {"x": 30, "y": 20}], width: 40, height: 20 },
                { tag: "origin only", points: [{"x": 0, "y": 0}], width: 0, height: 0 },
                { tag: "not a list", points: "x".repeat(1000), width: 0, height: 0 },
                { tag: "points that are not numbers are left out", points: [{"x": NaN, "y": 5}, {"x": 8, "y": Infinity}, {"x": 4, "y": 6}], width: 4, height: 6 },
            ]
        }

        function test_size(data) {
            line.points = data.points
            polygon.vertices = data.points
            compare(line.width, data.width + 4)
            compare(line.height, data.height + 4)
            compare(polygon.width, data.width)
            compare(polygon.height, data.height)
        }
    }
}
