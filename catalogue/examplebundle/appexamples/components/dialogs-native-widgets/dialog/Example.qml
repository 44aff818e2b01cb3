import QtQuick 2.12
import Zento 3.0

// A Dialog with a title, content and OK and Cancel buttons; the page shows how it was closed.
App {
    id: app
    objectName: "dialog-basic"

    property string result: "not opened yet"

    NavigationStack {
        Page {
            title: "Dialog"
            Column {
                anchors.centerIn: parent
                spacing: dp(12)
                AppButton { anchors.horizontalCenter: parent.horizontalCenter; text: "Delete file"; onClicked: dialog.open() }
                AppText { anchors.horizontalCenter: parent.horizontalCenter; text: "Result: " + app.result }
            }
        }
    }

    Dialog {
        id: dialog
        title: "Delete the file?"
        positiveActionLabel: "Delete"
        negativeActionLabel: "Keep"
        onAccepted: { app.result = "deleted"; close() }
        onCanceled: { app.result = "kept"; close() }
        AppText {
            anchors.fill: parent
            anchors.margins: dp(16)
            wrapMode: Text.WordWrap
            text: "The file \"notes.txt\" will be removed for good."
        }
    }
}
