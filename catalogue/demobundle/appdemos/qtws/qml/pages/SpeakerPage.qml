import QtQuick 2.12
import Zento 3.0

// A speaker: picture, company, a few words and the talks.
FlickablePage {
    id: page
    property var speaker: ({})
    title: speaker.name || ""

    flickable.contentHeight: column.height + dp(32)

    Column {
        id: column
        x: dp(16)
        y: dp(16)
        width: parent.width - dp(32)
        spacing: dp(10)

        AppImage {
            anchors.horizontalCenter: parent.horizontalCenter
            width: dp(96)
            height: width
            source: page.speaker.avatar ? Qt.resolvedUrl("../../assets/" + page.speaker.avatar) : ""
        }
        AppText {
            objectName: "speakerName"
            anchors.horizontalCenter: parent.horizontalCenter
            text: page.speaker.name || ""
            font.pixelSize: sp(20)
            font.bold: true
        }
        AppText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: page.speaker.company || ""
            color: Theme.secondaryTextColor
        }
        AppText {
            width: parent.width
            wrapMode: Text.WordWrap
            text: page.speaker.bio || ""
        }
        Repeater {
            model: app.talksWhere(function (t) { return t.speakers.indexOf(page.speaker.id) >= 0 })
            TalkRow {
                talk: modelData
                showDay: true
                // By address: the talk page itself leads to speaker pages.
                onSelected: page.navigationStack.push(Qt.resolvedUrl("TalkPage.qml"),
                                                      { "talk": modelData })
            }
        }
    }
}
