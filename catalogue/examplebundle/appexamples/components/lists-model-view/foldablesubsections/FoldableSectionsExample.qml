import QtQuick 2.12
import Zento 3.0

// Sections that fold: tapping a SimpleSection header hides or shows the rows of its section.
App {
    id: app
    property var folded: ({})

    ListModel {
        id: food
        ListElement { name: "Apple"; kind: "Fruit" }
        ListElement { name: "Banana"; kind: "Fruit" }
        ListElement { name: "Cherry"; kind: "Fruit" }
        ListElement { name: "Carrot"; kind: "Vegetable" }
        ListElement { name: "Leek"; kind: "Vegetable" }
        ListElement { name: "Bread"; kind: "Bakery" }
        ListElement { name: "Pretzel"; kind: "Bakery" }
    }

    function toggle(section) {
        var next = Object.assign({}, folded)
        next[section] = !next[section]
        folded = next
    }

    NavigationStack {
        Page {
            title: "Foldable Sections"

            AppListView {
                anchors.fill: parent
                model: food
                section.property: "kind"
                section.delegate: SimpleSection {
                    title: section + (app.folded[section] ? "  (folded, tap to open)" : "")
                    onSelected: app.toggle(section)
                }
                delegate: SimpleRow {
                    text: name
                    // A hidden row takes no height of its own.
                    visible: !app.folded[kind]
                }
            }
        }
    }
}
