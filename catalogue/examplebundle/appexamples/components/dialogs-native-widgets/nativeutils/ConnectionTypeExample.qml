import QtQuick 2.12
import Zento 3.0

// NativeUtils.connectionType: the current network connection, updated when it changes, with
// an off-line banner.
App {
    id: app
    objectName: "nativeutils-connectiontype"

    readonly property string connection: nativeUtils.connectionType
    readonly property bool offline: connection === "none" || connection === "unknown"

    NavigationStack {
        Page {
            title: "Connection"
            Rectangle {
                width: parent.width
                height: dp(40)
                color: app.offline ? "#e53935" : "#43a047"
                AppText { anchors.centerIn: parent; color: "white"; text: app.offline ? "Off-line" : "On-line" }
            }
            AppText {
                anchors.centerIn: parent
                text: "Connection type: " + (app.connection || "not reported")
            }
        }
    }
}
