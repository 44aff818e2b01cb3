import QtQuick 2.12
import Zento 3.0

// A JsonListModel turns JSON data into a list model; the list's rows come from the array, and
// changing the data by reassigning it updates the rows in place.
App {
    id: app
    property var json: JSON.parse('[{"id": 1, "city": "Vienna", "people": 1.9},' +
                                  ' {"id": 2, "city": "Graz", "people": 0.3},' +
                                  ' {"id": 3, "city": "Linz", "people": 0.2}]')

    JsonListModel {
        id: cityModel
        source: app.json
        keyField: "id"
    }

    NavigationStack {
        Page {
            title: "JsonListModel"
            rightBarItem: TextButtonBarItem {
                text: "Grow"
                onClicked: app.json = app.json.map(function(c) {
                    return { id: c.id, city: c.city, people: Math.round((c.people * 1.1) * 100) / 100 }
                })
            }

            AppListView {
                anchors.fill: parent
                model: cityModel
                delegate: SimpleRow {
                    text: model.city
                    detailText: model.people + " million people"
                }
            }
        }
    }
}
