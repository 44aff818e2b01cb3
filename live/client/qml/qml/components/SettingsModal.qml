import QtQuick 2.12
import Zento 3.0
import "../pages"

// The settings page in a full-window modal with its own navigation stack.
AppModal {
    id: modal

    property var startScreen: null
    readonly property alias stack: stack

    fullscreen: true
    onClosed: {
        while (stack.depth > 1)
            stack.pop()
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
