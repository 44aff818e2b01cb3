import QtQuick 2.12
import Zento 3.0

// A talk in a list: its track's colour, time, title, room and speakers, and a star that puts
// it into the personal schedule.
Item {
    id: row
    property var talk: ({})
    property bool showDay: false
    readonly property string text: talk.title || ""
    signal selected

    objectName: "talk_" + talk.id
    width: parent ? parent.width : 0
    height: Math.max(dp(72), texts.height + dp(20))

    Rectangle {
        width: dp(5)
        height: parent.height
        color: app.track(row.talk.track).color
    }

    Column {
        id: texts
        x: dp(16)
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - x - star.width - dp(8)
        spacing: dp(2)
        AppText {
            text: (row.showDay ? "Day " + row.talk.day + " · " : "") + row.talk.start + "–"
                  + row.talk.end + " · " + row.talk.room
            font.pixelSize: sp(12)
            color: Theme.secondaryTextColor
        }
        AppText {
            width: parent.width
            text: row.talk.title || ""
            font.bold: true
            wrapMode: Text.WordWrap
        }
        AppText {
            width: parent.width
            text: row.talk.speakers ? app.speakerNames(row.talk) : ""
            font.pixelSize: sp(13)
            elide: Text.ElideRight
        }
    }

    RippleMouseArea {
        anchors.fill: parent
        onClicked: row.selected()
    }

    IconButton {
        id: star
        objectName: "star_" + row.talk.id
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        icon: app.isFavourite(row.talk.id) ? IconType.star : IconType.staro
        color: "#f9a825"
        onClicked: app.setFavourite(row.talk.id, !app.isFavourite(row.talk.id))
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.dividerColor
    }
}
