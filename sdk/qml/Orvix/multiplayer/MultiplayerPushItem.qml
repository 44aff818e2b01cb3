import QtQuick 2.12
import OrvixPlugins 1.0

// The push item the multiplayer component makes for itself. The notification that started the
// app can come while the item starts up, before the component has taken it: the item keeps
// such notifications until then, and the component replays them.
OneSignal {
    property var earlyNotifications: []
    property bool taken: false

    onNotificationReceived: {
        if (!taken)
            earlyNotifications = earlyNotifications.concat([{message: message,
                additionalData: additionalData, isActive: isActive}])
    }
}
