import QtQuick 2.12
import Zento 3.0

// All speakers by name.
ListPage {
    id: page
    title: "Speakers"
    model: app.programme.speakers.slice().sort(function (a, b) { return a.name.localeCompare(b.name) })
    delegate: SpeakerRow {
        speaker: modelData
        onSelected: page.navigationStack.push(speakerComponent, { "speaker": modelData })
    }

    Component {
        id: speakerComponent
        SpeakerPage {}
    }
}
