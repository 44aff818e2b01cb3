import QtQuick 2.12
import Zento 3.0

// SimpleRow shows a text, a detail text, an icon and a badge taken from its model entry; the
// tapped row is named below.
App {
    NavigationStack {
        Page {
            title: "SimpleRow"

            AppListView {
                id: list
                anchors.fill: parent
                anchors.bottomMargin: chosen.height
                model: [
                    { text: "Inbox", detailText: "New mail", icon: IconType.inbox, badgeValue: 3 },
                    { text: "Calendar", detailText: "2 events today", icon: IconType.calendar },
                    { text: "Settings", detailText: "Sound, display", icon: IconType.cog },
                    { text: "Help", icon: IconType.question }
                ]
                delegate: SimpleRow { onSelected: chosen.text = "Selected: " + item.text }
            }

            AppText {
                id: chosen
                anchors.bottom: parent.bottom
                width: parent.width
                padding: dp(12)
                text: "Tap a row"
            }
        }
    }
}
