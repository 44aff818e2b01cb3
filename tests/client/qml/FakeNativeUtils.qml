import QtQuick 2.12

// Stands in for the native dialogs: records them and answers with the prepared replies.
QtObject {
    property var calls: []
    property bool messageBoxAnswer: false

    signal textInputFinished(bool accepted, string enteredText)
    signal messageBoxFinished(bool accepted)
    signal alertSheetFinished(int index)

    function record(name, args) {
        calls = calls.concat([{ "name": name, "args": args }])
    }
    function callsOf(name) {
        return calls.filter(function (call) { return call.name === name })
    }
    function displayTextInput(title, description, placeholder, text) {
        record("displayTextInput", [title, description, placeholder, text])
    }
    function displayMessageBox(title, description, buttons) {
        record("displayMessageBox", [title, description, buttons])
        messageBoxFinished(messageBoxAnswer)
    }
    function displayAlertSheet(title, items, cancelable) {
        record("displayAlertSheet", [title, items, cancelable])
    }
    function sendEmail(to, subject, message) { record("sendEmail", [to, subject, message]) }
    function openUrl(url) { record("openUrl", [url]); return true }
    function deviceModel() { return "Test Device" }
}
