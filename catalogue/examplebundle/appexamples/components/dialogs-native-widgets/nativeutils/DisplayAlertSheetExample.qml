import QtQuick 2.12
import Zento 3.0

// NativeUtils.displayAlertSheet: the platform's action sheet with a few choices; the chosen
// entry (or -1 when cancelled or not available) is shown.
App {
    id: app
    objectName: "nativeutils-displayalertsheet"

    property var choices: ["Take photo", "Choose from library", "Remove photo"]
    property string chosen: "nothing yet"

    Connections {
        target: nativeUtils
        function onAlertSheetFinished(index) {
            app.chosen = index >= 0 ? app.choices[index] : "cancelled or not available here"
        }
    }

    NavigationStack {
        Page {
            title: "Alert Sheet"
            Column {
                anchors.centerIn: parent
                spacing: dp(12)
                AppButton { text: "Change profile photo"; onClicked: nativeUtils.displayAlertSheet("Profile photo", app.choices, true) }
                AppText { text: "Chosen: " + app.chosen }
            }
        }
    }
}
