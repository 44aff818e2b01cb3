import QtQuick 2.12
import Zento 3.0

// An AppModal holding its own NavigationStack: pages are pushed inside the modal, and the
// close button of its first page ends it.
App {
    id: app
    objectName: "appmodal-modalwithnavigation-basic"

    property int deepest: 0

    NavigationStack {
        Page {
            title: "Modal with Navigation"
            Column {
                anchors.centerIn: parent
                spacing: dp(12)
                AppButton { text: "Open modal"; onClicked: modal.open() }
                AppText { text: "Deepest modal page: " + app.deepest }
            }
        }
    }

    AppModal {
        id: modal
        pushBackContent: null
        NavigationStack {
            id: modalStack
            Page {
                title: "Step 1"
                rightBarItem: TextButtonBarItem { text: "Close"; onClicked: modal.close() }
                AppButton {
                    anchors.centerIn: parent
                    text: "Next step"
                    onClicked: modalStack.push(stepPage, { "step": 2 })
                }
            }
        }
    }

    Component {
        id: stepPage
        Page {
            property int step
            title: "Step " + step
            Component.onCompleted: app.deepest = Math.max(app.deepest, step)
            AppButton {
                anchors.centerIn: parent
                text: "Next step"
                onClicked: modalStack.push(stepPage, { "step": step + 1 })
            }
        }
    }
}
