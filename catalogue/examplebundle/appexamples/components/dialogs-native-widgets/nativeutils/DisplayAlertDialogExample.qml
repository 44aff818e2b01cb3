import QtQuick 2.12
import Zento 3.0

// NativeUtils.displayAlertDialog with custom button titles; the page counts the answers.
App {
    id: app
    objectName: "nativeutils-displayalertdialog"

    property int yes: 0
    property int no: 0

    Connections {
        target: nativeUtils
        function onAlertDialogFinished(accepted) {
            if (accepted)
                app.yes++
            else
                app.no++
        }
    }

    NavigationStack {
        Page {
            title: "Alert Dialog"
            Column {
                anchors.centerIn: parent
                spacing: dp(12)
                AppButton {
                    text: "Ask"
                    onClicked: nativeUtils.displayAlertDialog("Enjoying the app?", "Tell us.", "Love it", "Not really")
                }
                AppText { text: "Love it: " + app.yes + ", not really: " + app.no }
            }
        }
    }
}
