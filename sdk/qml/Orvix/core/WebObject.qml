import QtQuick 2.12

// The object that a web view's channel offers to its page.
QtObject {
    property bool autoInitialize: true
    property int serverPort: -1
    property url url
    property string title

    signal clientInitialized(var message)
    signal initializeChannel

    onInitializeChannel: autoInitialize = true

    function clientReady(message) {
        clientInitialized(message)
    }
}
