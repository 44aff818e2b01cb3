import QtQuick 2.12
import Zento 3.0

// The favourite stations with their bikes right now; a tap shows one on the map.
ListPage {
    id: page
    title: "Favourites"

    model: {
        var rows = []
        for (var i = 0; i < app.favourites.length; i++) {
            var s = app.station(app.favourites[i])
            if (s)
                rows.push({ "stationId": s.stationId, "text": s.name,
                            "detailText": s.bikes + " bikes · " + s.slots + " free slots" })
        }
        return rows
    }

    delegate: SimpleRow {
        objectName: "favourite_" + modelData.stationId
        text: modelData.text
        detailText: modelData.detailText
        iconSource: IconType.heart
        onSelected: app.showOnMap(modelData.stationId)
    }

    emptyText: "No favourites yet. Tap a station on the map and then its heart."
}
