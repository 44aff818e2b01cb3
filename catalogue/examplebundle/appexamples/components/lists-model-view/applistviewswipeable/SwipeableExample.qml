import QtQuick 2.12
import Zento 3.0

// Rows of an AppListView that reveal actions when swiped: archive on the left, delete on the
// right; both change the list.
App {
    ListModel {
        id: mails
        ListElement { subject: "Meeting at ten"; archived: false }
        ListElement { subject: "Your invoice"; archived: false }
        ListElement { subject: "Weekend plans"; archived: false }
        ListElement { subject: "New comment"; archived: false }
    }

    NavigationStack {
        Page {
            title: "Swipeable List"

            AppListView {
                anchors.fill: parent
                model: mails
                delegate: SwipeOptionsContainer {
                    id: container
                    width: parent ? parent.width : 0
                    leftOption: SwipeButton {
                        text: "Archive"
                        icon: IconType.archive
                        height: row.height
                        onClicked: mails.setProperty(index, "archived", true)
                    }
                    rightOption: SwipeButton {
                        text: "Delete"
                        icon: IconType.trash
                        backgroundColor: "#e53935"
                        height: row.height
                        onClicked: mails.remove(index)
                    }
                    SimpleRow {
                        id: row
                        text: subject
                        detailText: archived ? "Archived" : "Swipe left or right"
                    }
                }
            }
        }
    }
}
