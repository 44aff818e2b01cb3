import QtQuick 2.12
import Zento 3.0

// A ParallelAnimation runs its animations at the same time: the card grows, turns and fades
// in together, and plays backwards on the second press.
App {
    id: app
    objectName: "parallelanimation-basic"

    property bool shown: false

    Component.onCompleted: {
        shown = true
        showAll.start()
    }

    NavigationStack {
        Page {
            title: "ParallelAnimation"

            Rectangle {
                id: card
                anchors.centerIn: parent
                width: dp(180); height: dp(120); radius: dp(10)
                color: Theme.tintColor
                scale: 0.3; rotation: -90; opacity: 0.2
                AppText { anchors.centerIn: parent; color: "white"; text: "Hello!" }
            }

            ParallelAnimation {
                id: showAll
                NumberAnimation { target: card; property: "scale"; to: app.shown ? 1 : 0.3; duration: 700 }
                NumberAnimation { target: card; property: "rotation"; to: app.shown ? 0 : -90; duration: 700 }
                NumberAnimation { target: card; property: "opacity"; to: app.shown ? 1 : 0.2; duration: 700 }
            }

            AppButton {
                anchors { bottom: parent.bottom; horizontalCenter: parent.horizontalCenter; bottomMargin: dp(16) }
                text: app.shown ? "Hide the card" : "Show the card"
                onClicked: {
                    app.shown = !app.shown
                    showAll.restart()
                }
            }
        }
    }
}
