import QtQuick 2.12
import OrvixApps 1.0

// A modal over the whole window with a navigation stack whose page has the modal's title and
// a "Close" button; its content is the page's content.
Item {
    id: modal

    property string title
    readonly property bool isOpen: visible
    default property alias pageContent: page.__content
    property alias page: page

    signal closed

    visible: false
    z: 900

    function open() {
        var root = modal
        while (root.parent)
            root = root.parent
        if (parent !== root)
            parent = root
        visible = true
    }

    function close() {
        if (!visible)
            return
        visible = false
        closed()
    }

    anchors.fill: parent

    Rectangle {
        anchors.fill: parent
        color: "#000000"
        opacity: 0.3
    }

    MouseArea {
        // Keeps touches from the page below.
        anchors.fill: parent
    }

    NavigationStack {
        id: stack
        anchors.fill: parent
        anchors.margins: Theme.isDesktop ? Theme.dp(30) : 0

        Page {
            id: page
            objectName: "_Page"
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
