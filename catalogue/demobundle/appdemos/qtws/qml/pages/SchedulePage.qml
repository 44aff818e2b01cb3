import QtQuick 2.12
import Zento 3.0

// The programme of one day at a time, grouped by start time.
Page {
    id: page
    title: "Schedule"

    AppTabBar {
        id: days
        width: parent.width
        Repeater {
            model: app.programme.conference.days.length
            AppTabButton {
                objectName: "day_" + (index + 1)
                text: "Day " + (index + 1)
            }
        }
    }

    Column {
        id: heading
        anchors.top: days.bottom
        width: parent.width

        AppImage {
            width: parent.width
            height: Math.min(width * 200 / 480, dp(120))
            fillMode: Image.PreserveAspectCrop
            source: Qt.resolvedUrl("../../assets/banner.png")
        }

        AppText {
            objectName: "dayTitle"
            width: parent.width
            padding: dp(10)
            maximumLineCount: 1
            wrapMode: Text.NoWrap
            elide: Text.ElideRight
            text: app.dayName(days.currentIndex + 1) + " · " + app.programme.conference.venue
            font.bold: true
        }
    }

    AppListView {
        id: list
        objectName: "scheduleList"
        anchors.fill: undefined
        anchors.top: heading.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        model: prepareArraySections(app.talksWhere(function (t) {
            return t.day === days.currentIndex + 1
        }))
        section.property: "start"
        section.delegate: SimpleSection {}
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
