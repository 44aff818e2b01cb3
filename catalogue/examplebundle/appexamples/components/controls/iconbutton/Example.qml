import QtQuick 2.12
import Zento 3.0

// IconButtons: one counts its taps, one toggles between two icons like a favourite marker.
App {
    id: app
    objectName: "iconbutton-basic"

    property int taps: 0

    NavigationStack {
        Page {
            title: "IconButton"

            Column {
                anchors.centerIn: parent
                spacing: dp(16)

                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: dp(24)
                    IconButton {
                        objectName: "thumbsUpButton"
                        icon: IconType.thumbsup
                        size: dp(32)
                        onClicked: app.taps++
                    }
                    IconButton {
                        id: favourite
                        icon: IconType.hearto
                        selectedIcon: IconType.heart
                        selectedColor: "#e53935"
                        toggle: true
                        size: dp(32)
                    }
                    IconButton {
                        icon: IconType.trash
                        size: dp(32)
                        enabled: false
                    }
                }
                AppText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: app.taps + " thumbs up, " + (favourite.selected ? "a favourite" : "not a favourite")
                }
            }
        }
    }
}
