import QtQuick 2.12
import QtPositioning 5.12
import QtQuick.XmlListModel 2.0
import Zento 3.0
import "pages"

// Rental bikes around the user: the stations of the town from the bike service's XML feed (a
// sample feed file of the demo) on a map, the nearest one to the user's position (replayed
// from a recorded walk), and favourite stations kept on the device.
App {
    id: app
    objectName: "bike-sharing"

    // The station shown below the map, by id.
    property string chosenStationId: ""
    // Station ids marked as favourites, in the order they were marked.
    property var favourites: []

    function isFavourite(stationId) {
        return favourites.indexOf(stationId) >= 0
    }

    function toggleFavourite(stationId) {
        var list = favourites.slice()
        var at = list.indexOf(stationId)
        if (at >= 0)
            list.splice(at, 1)
        else
            list.push(stationId)
        favourites = list
        storage.setValue("favourites", list)
    }

    function station(stationId) {
        for (var i = 0; i < stations.count; i++) {
            if (stations.get(i).stationId === stationId)
                return stations.get(i)
        }
        return null
    }

    // Metres from the user to a station; -1 while the position is unknown.
    function distanceTo(lat, lon) {
        if (!walk.position.coordinate.isValid)
            return -1
        return Math.round(walk.position.coordinate.distanceTo(QtPositioning.coordinate(lat, lon)))
    }

    function formatDistance(metres) {
        if (metres < 0)
            return ""
        return metres < 1000 ? metres + " m" : (metres / 1000).toFixed(1) + " km"
    }

    // The nearest station with a bike to rent, or null.
    readonly property var nearest: {
        var best = null
        var bestDistance = -1
        walk.position // re-evaluated with each position
        for (var i = 0; i < stations.count; i++) {
            var s = stations.get(i)
            var d = distanceTo(s.lat, s.lon)
            if (s.bikes > 0 && d >= 0 && (bestDistance < 0 || d < bestDistance)) {
                best = s
                bestDistance = d
            }
        }
        return best ? { "stationId": best.stationId, "name": best.name, "distance": bestDistance }
                    : null
    }

    XmlListModel {
        id: stations
        source: Qt.resolvedUrl("../assets/stations.xml")
        query: "/stations/station"
        XmlRole { name: "stationId"; query: "@id/string()" }
        XmlRole { name: "name"; query: "name/string()" }
        XmlRole { name: "address"; query: "address/string()" }
        XmlRole { name: "lat"; query: "@lat/number()" }
        XmlRole { name: "lon"; query: "@lon/number()" }
        XmlRole { name: "bikes"; query: "bikes/number()" }
        XmlRole { name: "slots"; query: "slots/number()" }
    }

    // The user's position, replayed from a walk recorded through the town.
    PositionSource {
        id: walk
        nmeaSource: Qt.resolvedUrl("../assets/walk.nmea")
        updateInterval: 1000
        active: true
    }

    Storage {
        id: storage
        databaseName: "bikesharing"
        Component.onCompleted: app.favourites = storage.getValue("favourites") || []
    }

    // Switches to the map with the station chosen.
    function showOnMap(stationId) {
        navigation.currentIndex = 0
        chosenStationId = stationId
    }

    Navigation {
        id: navigation

        NavigationItem {
            title: "Stations"
            icon: IconType.bicycle

            NavigationStack {
                StationMapPage {}
            }
        }

        NavigationItem {
            title: "Favourites"
            icon: IconType.heart

            NavigationStack {
                FavouritesPage {}
            }
        }
    }
}
