import QtQuick 2.12
import Zento 3.0

// A rating dialog made from an AppOverlay: its star buttons close it and hand the rating to
// the page.
App {
    id: app
    objectName: "appoverlay-dialog"

    property int rating: 0

    NavigationStack {
        Page {
            title: "Overlay Dialog"
            Column {
                anchors.centerIn: parent
                spacing: dp(12)
                AppText { anchors.horizontalCenter: parent.horizontalCenter; text: app.rating ? "Rated " + app.rating + " of 5" : "Not rated yet" }
                AppButton { anchors.horizontalCenter: parent.horizontalCenter; text: "Rate this app"; onClicked: overlay.open() }
            }
        }
    }

    AppOverlay {
        id: overlay
        AppPaper {
            anchors.centerIn: parent
            width: dp(260); height: dp(130)
            Column {
                anchors.centerIn: parent
                spacing: dp(8)
                AppText { anchors.horizontalCenter: parent.horizontalCenter; text: "How do you like it?" }
                Row {
                    Repeater {
                        model: 5
                        IconButton {
                            icon: index < app.rating ? IconType.star : IconType.staro
                            onClicked: { app.rating = index + 1; overlay.close() }
                        }
                    }
                }
            }
        }
    }
}
