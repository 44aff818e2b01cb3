import QtQuick 2.12
import Zento 3.0

// A talk: when and where, its track and speakers, the abstract and the switch that keeps it in
// the personal schedule (with a reminder).
FlickablePage {
    id: page
    property var talk: ({})
    title: "Talk"

    flickable.contentHeight: column.height + dp(32)

    Column {
        id: column
        x: dp(16)
        y: dp(16)
        width: parent.width - dp(32)
        spacing: dp(12)

        AppText {
            objectName: "talkTitle"
            width: parent.width
            wrapMode: Text.WordWrap
            font.pixelSize: sp(22)
            font.bold: true
            text: page.talk.title || ""
        }
        AppText {
            objectName: "talkWhen"
            width: parent.width
            wrapMode: Text.WordWrap
            text: page.talk.day ? app.dayName(page.talk.day) + ", " + page.talk.start + "–"
                                  + page.talk.end + " · " + page.talk.room : ""
            color: Theme.secondaryTextColor
        }
        Rectangle {
            width: trackLabel.width + dp(16)
            height: trackLabel.height + dp(8)
            radius: height / 2
            color: app.track(page.talk.track).color
            AppText {
                id: trackLabel
                anchors.centerIn: parent
                color: "white"
                font.pixelSize: sp(13)
                text: app.track(page.talk.track).name
            }
        }
        Row {
            spacing: dp(12)
            AppSwitch {
                id: favouriteSwitch
                objectName: "favouriteSwitch"
                anchors.verticalCenter: parent.verticalCenter
                checked: app.isFavourite(page.talk.id)
                onToggled: app.setFavourite(page.talk.id, checked)
            }
            AppText {
                objectName: "favouriteState"
                anchors.verticalCenter: parent.verticalCenter
                width: column.width - favouriteSwitch.width - parent.spacing
                wrapMode: Text.WordWrap
                text: app.isFavourite(page.talk.id) ? (app.settings.reminders
                                                       ? "In my schedule · reminder 10 min before"
                                                       : "In my schedule")
                                                    : "Add to my schedule"
            }
        }
        AppText {
            width: parent.width
            wrapMode: Text.WordWrap
            text: page.talk.abstract || ""
        }
        AppText {
            text: "Speakers"
            font.bold: true
        }
        Repeater {
            model: page.talk.speakers || []
            SpeakerRow {
                speaker: app.speaker(modelData)
                onSelected: page.navigationStack.push(speakerComponent,
                                                      { "speaker": app.speaker(modelData) })
            }
        }
    }

    Component {
        id: speakerComponent
        SpeakerPage {}
    }
}
