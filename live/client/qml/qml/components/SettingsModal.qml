import QtQuick 2.12
import Zento 3.0
import "../pages"

// The settings page in a full-window modal with its own navigation stack.
Item {
    id: modal

    property var startScreen: null
    readonly property bool isOpen: visible
    readonly property alias stack: stack

    visible: false

    function open() {
        visible = true
    }

    function close() {
        visible = false
        while (stack.depth > 1)
            stack.pop()
    }

    // The page below takes no taps while the modal is open.
    MouseArea {
        anchors.fill: parent
    }

    NavigationStack {
        id: stack
        anchors.fill: parent
        initialPage: SettingsPage {
            startScreen: modal.startScreen
            leftBarItem: TextButtonBarItem {
                objectName: "settingsCloseButton"
                text: "Close"
                color: Theme.tintColor
                onClicked: modal.close()
            }
        }
    }
}
