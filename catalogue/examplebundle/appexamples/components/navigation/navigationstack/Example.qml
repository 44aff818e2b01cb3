import QtQuick 2.12
import Zento 3.0

// A NavigationStack that pushes detail pages for a list of colours and pops back; the first
// page shows the stack's depth.
App {
    id: app
    objectName: "navigationstack-basic"

    NavigationStack {
        id: stack
        Page {
            title: "Colours (depth " + stack.depth + ")"
            AppListView {
                anchors.fill: parent
                model: ["Red", "Green", "Blue", "Orange"]
                delegate: AppListItem {
                    text: modelData
                    onSelected: stack.push(detailPage, { "colourName": modelData })
                }
            }
        }
    }

    Component {
        id: detailPage
        Page {
            property string colourName
            title: colourName
            backgroundColor: colourName.toLowerCase()
            AppButton {
                anchors.centerIn: parent
                text: "Back (depth " + stack.depth + ")"
                onClicked: stack.pop()
            }
        }
    }
}
