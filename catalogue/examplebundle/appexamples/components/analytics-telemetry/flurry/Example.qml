import QtQuick 2.12
import Zento 3.0

// Flurry counts sessions and events and times how long users spend on a task. The API key is
// a setting of this example, empty by default: the item is created once it is set.
App {
    id: app
    objectName: "flurry-basic"

    // Setting of the example: your Flurry API key.
    property string flurryApiKey: ""

    property int events: 0
    property bool timing: false

    Loader {
        id: flurryLoader
        active: app.flurryApiKey !== ""
        sourceComponent: Flurry {
            apiKey: app.flurryApiKey
            userAge: 30
            userGender: Flurry.UserGenderFemale
        }
    }

    NavigationStack {
        Page {
            title: "Flurry"

            Column {
                anchors.centerIn: parent
                width: parent.width - dp(32)
                spacing: dp(12)

                AppButton {
                    text: "Log \"Level up\""
                    onClicked: {
                        if (flurryLoader.item)
                            flurryLoader.item.logEvent("Level up", { "level": app.events + 1 })
                        app.events++
                    }
                }
                AppButton {
                    text: app.timing ? "Finish timed task" : "Start timed task"
                    onClicked: {
                        if (flurryLoader.item) {
                            if (app.timing)
                                flurryLoader.item.endTimedEvent("Task")
                            else
                                flurryLoader.item.logTimedEvent("Task")
                        }
                        app.timing = !app.timing
                    }
                }
                AppText { text: "Events logged: " + app.events + (app.timing ? ", task running" : "") }
                AppText {
                    width: parent.width
                    wrapMode: Text.WordWrap
                    color: Theme.secondaryTextColor
                    text: !flurryLoader.item ? "Set flurryApiKey to send the events."
                          : flurryLoader.item.platformSupported ? "Sending to Flurry."
                          : "This platform has no Flurry service."
                }
            }
        }
    }
}
