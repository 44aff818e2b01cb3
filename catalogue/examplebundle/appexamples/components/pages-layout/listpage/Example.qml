import QtQuick 2.12
import Zento 3.0

// A ListPage shows its model as rows; a tapped row pushes a detail page for that entry.
App {
    id: app
    objectName: "listpage-basic"

    NavigationStack {
        id: stack

        ListPage {
            title: "Planets"
            model: [
                { text: "Mercury", detailText: "The smallest planet" },
                { text: "Venus", detailText: "The hottest planet" },
                { text: "Earth", detailText: "Our home" },
                { text: "Mars", detailText: "The red planet" },
                { text: "Jupiter", detailText: "The largest planet" },
                { text: "Saturn", detailText: "Known for its rings" }
            ]
            onItemSelected: stack.push(detailPage, { "planet": item })
        }
    }

    Component {
        id: detailPage
        Page {
            property var planet: ({})
            title: planet.text || ""
            AppText {
                anchors.centerIn: parent
                text: planet.detailText || ""
            }
        }
    }
}
