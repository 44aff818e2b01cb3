import QtQuick 2.12
import QtLocation 5.12
import QtPositioning 5.12
import Zento 3.0

// The map of the town drawn by the demo itself over the offline map service: the river, the
// parks and the streets of a plan file of the demo.
AppMap {
    id: map

    readonly property var plan: {
        var text = fileUtils.readFile(Qt.resolvedUrl("../../assets/city.json"))
        return text ? JSON.parse(text) : { "streets": [], "river": [], "parks": [] }
    }

    color: "#f1efe6"
    center: QtPositioning.coordinate(47.0705, 15.4425)
    zoomLevel: 14.4

    MapItemView {
        model: map.plan.parks
        delegate: MapPolygon {
            path: modelData.path
            color: "#c8e6b0"
            border.width: 0
        }
    }

    MapPolyline {
        path: map.plan.river
        line.width: 14
        line.color: "#9cc9ee"
    }

    MapItemView {
        model: map.plan.streets
        delegate: MapPolyline {
            path: modelData.path
            line.width: 5
            line.color: "#ffffff"
        }
    }
}
