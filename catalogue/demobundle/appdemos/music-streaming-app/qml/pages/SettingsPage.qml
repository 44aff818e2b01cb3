import QtQuick 2.12
import Zento 3.0

Page {
    title: "Settings"

    Column {
        anchors.fill: parent
        anchors.margins: dp(16)
        spacing: dp(16)

        Row {
            spacing: dp(12)
            AppSwitch {
                objectName: "repeatSwitch"
                checked: app.repeatAll
                onToggled: app.repeatAll = checked
            }
            AppText {
                anchors.verticalCenter: parent.verticalCenter
                text: "Repeat the queue"
            }
        }
        AppText {
            width: parent.width
            wrapMode: Text.WordWrap
            color: Theme.secondaryTextColor
            text: app.library.playlists.length + " playlists, " + Object.keys(app.library.tracks).length
                  + " tracks, " + app.likes.length + " liked."
        }
    }
}
