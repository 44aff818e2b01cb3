import QtQuick 2.12
import Zento 3.0

// A NavigationStack in split view: on wide windows the list stays on the left and the chosen
// entry opens on the right; on narrow ones the pages stack as usual.
App {
    id: app
    objectName: "splitview-basic"

    NavigationStack {
        id: stack
        splitView: app.tablet || app.width > dp(600)
        Page {
            title: "Planets"
            AppListView {
                anchors.fill: parent
                model: ["Mercury", "Venus", "Earth", "Mars"]
                delegate: AppListItem {
                    text: modelData
                    onSelected: stack.popAllExceptFirstAndPush(planetPage, { "planet": modelData })
                }
            }
        }
    }

    Component {
        id: planetPage
        Page {
            property string planet
            title: planet
            AppText {
                anchors.centerIn: parent
                text: planet + (stack.splitViewActive ? " (split view)" : " (stacked)")
            }
        }
    }
}
