import QtQuick 2.12
import Zento 3.0

// NotificationManager schedules local notifications that the device shows at a given time,
// also while the app is in the background; a Notification describes one of them.
App {
    id: app
    objectName: "localnotifications-basic"

    property var scheduled: []
    property string lastFired: "none yet"

    NotificationManager {
        id: notificationManager
        onNotificationFired: app.lastFired = notificationId
    }

    Notification {
        id: reminder
        notificationId: "reminder"
        message: "Time for a break!"
        timeInterval: 5
    }

    NavigationStack {
        Page {
            title: "Local Notifications"

            Column {
                anchors.centerIn: parent
                width: parent.width - dp(32)
                spacing: dp(12)

                AppButton {
                    text: "Remind me in 5 seconds"
                    onClicked: {
                        var id = notificationManager.scheduleNotification(reminder)
                        app.scheduled = app.scheduled.concat([id || "(not scheduled here)"])
                    }
                }
                AppButton {
                    text: "Schedule with a message"
                    onClicked: {
                        var id = notificationManager.schedule({ message: "Hello from the example", timeInterval: 10 })
                        app.scheduled = app.scheduled.concat([id || "(not scheduled here)"])
                    }
                }
                AppButton {
                    text: "Cancel all"
                    flat: true
                    onClicked: {
                        notificationManager.cancelAllNotifications()
                        app.scheduled = []
                    }
                }
                AppText { width: parent.width; wrapMode: Text.WordWrap; text: "Scheduled: " + (app.scheduled.length ? app.scheduled.join(", ") : "none") }
                AppText { text: "Last fired: " + app.lastFired }
                AppText {
                    width: parent.width
                    wrapMode: Text.WordWrap
                    color: Theme.secondaryTextColor
                    text: notificationManager.platformSupported ? "" : "This platform shows no local notifications."
                }
            }
        }
    }
}
