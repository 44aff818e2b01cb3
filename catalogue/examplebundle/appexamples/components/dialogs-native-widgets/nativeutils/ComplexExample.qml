import QtQuick 2.12
import Zento 3.0

// A tour of NativeUtils: device information, a message box, a text input and an image
// picker, each reporting back into the page.
App {
    id: app
    objectName: "nativeutils-complex"

    property string last: "nothing yet"

    Connections {
        target: nativeUtils
        function onMessageBoxFinished(accepted) { app.last = "message box " + (accepted ? "accepted" : "cancelled") }
        function onTextInputFinished(accepted, enteredText) { app.last = accepted ? "typed \"" + enteredText + "\"" : "input cancelled" }
        function onImagePickerFinished(accepted, path) { app.last = accepted ? "picked " + path : "no image picked" }
    }

    NavigationStack {
        Page {
            title: "NativeUtils"
            Column {
                anchors.centerIn: parent
                width: parent.width - dp(32)
                spacing: dp(10)
                AppText { text: "Device: " + nativeUtils.deviceManufacturer() + " " + nativeUtils.deviceModel() }
                AppButton { text: "Message box"; onClicked: nativeUtils.displayMessageBox("Hello", "A native message box", 2) }
                AppButton { text: "Text input"; onClicked: nativeUtils.displayTextInput("Name", "Your name?", "Name", "") }
                AppButton { text: "Pick an image"; onClicked: nativeUtils.displayImagePicker("Choose an image") }
                AppText { width: parent.width; wrapMode: Text.WordWrap; text: "Last result: " + app.last }
            }
        }
    }
}
