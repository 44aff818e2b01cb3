import QtQuick 2.12
import Zento 3.0

// Speech recognition with NativeUtils: partial results appear while speaking, the final
// text is kept below.
App {
    id: app
    objectName: "speechtotext-example"

    property string partial: ""
    property string finalText: ""
    property string status: nativeUtils.recognitionAvailable ? "Ready" : "Speech recognition is not available here"

    Connections {
        target: nativeUtils
        function onSpeechToTextResult(result, isFinal) {
            if (isFinal) {
                app.finalText = result
                app.partial = ""
            } else {
                app.partial = result
            }
        }
        function onSpeechToTextError(error) { app.status = "Error: " + error }
    }

    NavigationStack {
        Page {
            title: "Speech to Text"
            Column {
                anchors.centerIn: parent
                width: parent.width - dp(32)
                spacing: dp(12)
                AppButton {
                    enabled: nativeUtils.recognitionAvailable
                    text: nativeUtils.recognitionActive ? "Stop" : "Speak"
                    onClicked: nativeUtils.recognitionActive ? nativeUtils.stopSpeechToText()
                                                             : nativeUtils.startSpeechToText("en-US", false, true)
                }
                AppText { text: app.status }
                AppText { width: parent.width; wrapMode: Text.WordWrap; color: "#9e9e9e"; text: app.partial }
                AppText { width: parent.width; wrapMode: Text.WordWrap; text: app.finalText || "Your words appear here" }
            }
        }
    }
}
