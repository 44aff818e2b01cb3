import QtQuick 2.12
import OrvixApps 1.0

// A full-screen modal with a navigation stack whose page has the modal's title and a "Close"
// button; its content is the page's content.
AppModal {
    id: modal

    property string title
    default property alias pageContent: page.__content

    fullscreen: true

    property NavigationStack __stack: NavigationStack {
        parent: modal.contentItem
        anchors.fill: parent

        Page {
            id: page
            title: modal.title
            rightBarItem: TextButtonBarItem {
                objectName: "modalCloseButton"
                text: "Close"
                textItem.font.pixelSize: Theme.sp(16)
                onClicked: modal.close()
            }
        }
    }
}
