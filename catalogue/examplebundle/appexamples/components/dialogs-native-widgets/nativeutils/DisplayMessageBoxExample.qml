import QtQuick 2.12
import Zento 3.0

// NativeUtils.displayMessageBox with OK alone or OK and Cancel; the page shows the answer.
App {
    id: app
    objectName: "nativeutils-displaymessagebox"

    property string answer: "no answer yet"

    Connections {
        target: nativeUtils
        function onMessageBoxFinished(accepted) { app.answer = accepted ? "OK" : "Cancel" }
    }

    NavigationStack {
        Page {
            title: "Message Box"
            Column {
                anchors.centerIn: parent
                spacing: dp(12)
                AppButton { text: "Information (OK)"; onClicked: nativeUtils.displayMessageBox("Saved", "Your changes were saved.") }
                AppButton { text: "Question (OK, Cancel)"; onClicked: nativeUtils.displayMessageBox("Discard?", "Discard the draft?", 2) }
                AppText { text: "Answer: " + app.answer }
            }
        }
    }
}
