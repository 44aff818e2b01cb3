import QtQuick 2.12
import Zento 3.0

// NativeUtils inside an AppModal: the modal's close button asks for confirmation with a
// native message box first.
App {
    id: app
    objectName: "nativeutils-appmodal"

    property int closedModals: 0
    property bool asking: false

    Connections {
        target: nativeUtils
        function onMessageBoxFinished(accepted) {
            if (!app.asking)
                return
            app.asking = false
            if (accepted) {
                app.closedModals++
                modal.close()
            }
        }
    }

    NavigationStack {
        Page {
            title: "Native Dialog in Modal"
            Column {
                anchors.centerIn: parent
                spacing: dp(12)
                AppButton { text: "Open modal"; onClicked: modal.open() }
                AppText { text: "Modals closed: " + app.closedModals }
            }
        }
    }

    AppModal {
        id: modal
        closeOnBackgroundClick: false
        AppButton {
            anchors.centerIn: parent
            text: "Close modal"
            onClicked: {
                app.asking = true
                nativeUtils.displayMessageBox("Close the modal?", "Unsaved changes are lost.", 2)
            }
        }
    }
}
