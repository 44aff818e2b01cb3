import QtQuick 2.12
import Zento 3.0

// The two ways to ask: the SDK's own Dialog, drawn in QML, next to the platform's alert
// dialog from NativeUtils; both answers land on the page.
App {
    id: app
    objectName: "nativeutils-dialog"

    property string qmlAnswer: "-"
    property string nativeAnswer: "-"

    Connections {
        target: nativeUtils
        function onAlertDialogFinished(accepted) { app.nativeAnswer = accepted ? "yes" : "no" }
    }

    NavigationStack {
        Page {
            title: "Dialogs"
            Column {
                anchors.centerIn: parent
                spacing: dp(12)
                AppButton { text: "QML dialog"; onClicked: qmlDialog.open() }
                AppButton {
                    text: "Native dialog"
                    onClicked: nativeUtils.displayAlertDialog("Subscribe?", "Get our newsletter.", "Yes", "No")
                }
                AppText { text: "QML dialog: " + app.qmlAnswer + ", native dialog: " + app.nativeAnswer }
            }
        }
    }

    Dialog {
        id: qmlDialog
        title: "Subscribe?"
        positiveActionLabel: "Yes"
        negativeActionLabel: "No"
        onAccepted: { app.qmlAnswer = "yes"; close() }
        onCanceled: { app.qmlAnswer = "no"; close() }
        AppText { anchors.centerIn: parent; text: "Get our newsletter." }
    }
}
