import QtQuick 2.12
import QtPositioning 5.12
import Zento 3.0
import "pages"

// Maps with search, routing and positioning: find a place of the town by name or kind, see it
// on the map, and get a walking route to it from where you are. The places, the street network
// and the stroll that gives the position are sample files of the demo; the map is drawn by the
// demo over the offline map service.
App {
    id: app
    objectName: "map-features"

    readonly property var places: {
        var text = fileUtils.readFile(Qt.resolvedUrl("../assets/places.json"))
        return text ? JSON.parse(text).places : []
    }
    readonly property var streets: {
        var text = fileUtils.readFile(Qt.resolvedUrl("../assets/streets.json"))
        return text ? JSON.parse(text) : { "nodes": [], "edges": [] }
    }

    // The place shown on the map, or null.
    property var chosenPlace: null

    // A text for comparing: lower case, accents dropped ("Café" matches "cafe").
    function folded(text) {
        return String(text).toLowerCase().normalize("NFD").replace(/[\u0300-\u036f]/g, "")
    }

    // Places whose name or kind contains the text, in file order.
    function search(text) {
        var words = folded(String(text).trim())
        if (words === "")
            return []
        return places.filter(function (place) {
            return folded(place.name).indexOf(words) >= 0
                    || folded(place.category).indexOf(words) >= 0
        })
    }

    function showPlace(place) {
        chosenPlace = place
        navigation.currentIndex = 0
    }

    // The user's position, replayed from a stroll recorded in the town.
    PositionSource {
        id: stroll
        nmeaSource: Qt.resolvedUrl("../assets/stroll.nmea")
        updateInterval: 1000
        active: true
    }

    Navigation {
        id: navigation

        NavigationItem {
            title: "Map"
            icon: IconType.mapmarker

            NavigationStack {
                MapPage {}
            }
        }

        NavigationItem {
            title: "Places"
            icon: IconType.list

            NavigationStack {
                PlacesPage {}
            }
        }
    }
}
