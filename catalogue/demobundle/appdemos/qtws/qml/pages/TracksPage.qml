import QtQuick 2.12
import Zento 3.0

// The tracks with their number of talks; a tap lists a track's talks.
ListPage {
    id: page
    title: "Tracks"
    model: app.programme.tracks
    delegate: SimpleRow {
        objectName: "track_" + modelData.id
        text: modelData.name
        detailText: app.talksWhere(function (t) { return t.track === modelData.id }).length
                    + " talks"
        iconSource: IconType.circle
        icon.color: modelData.color
        onSelected: page.navigationStack.push(trackComponent, { "track": modelData })
    }

    Component {
        id: trackComponent
        Page {
            id: trackPage
            property var track: ({})
            title: track.name || ""
            AppListView {
                anchors.fill: parent
                model: app.talksWhere(function (t) { return t.track === trackPage.track.id })
                delegate: TalkRow {
                    talk: modelData
                    showDay: true
                    onSelected: trackPage.navigationStack.push(talkComponent, { "talk": modelData })
                }
            }
        }
    }

    Component {
        id: talkComponent
        TalkPage {}
    }
}
