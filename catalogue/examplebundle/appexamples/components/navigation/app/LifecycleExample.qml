import QtQuick 2.12
import Zento 3.0

// The App's life cycle: the page lists when the app was started, sent to the background and
// brought back (on a desktop, when the window is minimised and restored).
App {
    id: app
    objectName: "app-lifecycle"

    property var events: []

    function log(what) {
        events = events.concat([new Date().toLocaleTimeString() + "  " + what])
    }

    Component.onCompleted: log("started")
    onApplicationPaused: log("paused")
    onApplicationResumed: log("resumed")

    NavigationStack {
        Page {
            title: "App Life Cycle"

            Column {
                anchors.fill: parent
                anchors.margins: dp(16)
                spacing: dp(8)
                AppText {
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: "Send the app to the background and bring it back:"
                }
                Repeater {
                    model: app.events
                    AppText { text: modelData; color: Theme.tintColor }
                }
            }
        }
    }
}
