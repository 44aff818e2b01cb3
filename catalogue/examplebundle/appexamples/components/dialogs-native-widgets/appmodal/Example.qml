import QtQuick 2.12
import Zento 3.0

// A full-screen AppModal with a form: saving closes it and puts the entered name on the page.
App {
    id: app
    objectName: "appmodal-basic"

    property string name: "nobody yet"

    NavigationStack {
        Page {
            title: "AppModal"
            Column {
                anchors.centerIn: parent
                spacing: dp(12)
                AppText { anchors.horizontalCenter: parent.horizontalCenter; text: "Saved name: " + app.name }
                AppButton {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Open modal"
                    onClicked: modal.open()
                }
            }
        }
    }

    AppModal {
        id: modal
        Column {
            anchors.centerIn: parent
            width: parent.width - dp(48)
            spacing: dp(12)
            AppText { text: "Your name"; font.bold: true }
            AppTextField { id: nameField; width: parent.width; placeholderText: "Name" }
            Row {
                spacing: dp(8)
                AppButton { text: "Cancel"; flat: true; onClicked: modal.close() }
                AppButton {
                    text: "Save"
                    onClicked: {
                        app.name = nameField.text || "(empty)"
                        modal.close()
                    }
                }
            }
        }
    }
}
