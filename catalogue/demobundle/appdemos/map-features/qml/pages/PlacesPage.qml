import QtQuick 2.12
import Zento 3.0

// Every place of the town by kind; a tap shows it on the map.
ListPage {
    title: "Places"

    model: app.places.slice().sort(function (a, b) {
        return a.category === b.category ? a.name.localeCompare(b.name)
                                         : a.category.localeCompare(b.category)
    })
    section.property: "category"
    section.delegate: SimpleSection {}

    delegate: SimpleRow {
        objectName: "place_" + modelData.id
        text: modelData.name
        detailText: modelData.description
        onSelected: app.showPlace(modelData)
    }
}
