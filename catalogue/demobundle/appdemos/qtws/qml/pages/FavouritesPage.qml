import QtQuick 2.12
import Zento 3.0

// The personal schedule: the favourite talks in time order, by day.
Page {
    id: page
    title: "My Schedule"

    AppListView {
        id: list
        objectName: "favouritesList"
        anchors.fill: parent
        model: prepareArraySections(app.talksWhere(function (t) {
            return app.favourites.indexOf(t.id) >= 0
        }))
        emptyText: "No talks in your schedule yet. Tap a talk's star to add it."
        section.property: "day"
        section.delegate: SimpleSection {
            title: app.dayName(Number(section))
        }
        delegate: TalkRow {
            talk: modelData
            onSelected: page.navigationStack.push(talkComponent, { "talk": modelData })
        }
    }

    Component {
        id: talkComponent
        TalkPage {}
    }
}
