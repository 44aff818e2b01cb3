import QtQuick 2.12
import Zento 3.0

// The app's own settings store: a counter and a chosen name are kept across starts with
// app.settings.setValue and read back with getValue.
App {
    id: app
    property int starts: 0

    Component.onCompleted: {
        starts = (app.settings.getValue("starts") || 0) + 1
        app.settings.setValue("starts", starts)
        nameField.text = app.settings.getValue("name") || ""
    }

    NavigationStack {
        Page {
            title: "App Settings"

            Column {
                anchors.fill: parent
                anchors.margins: dp(16)
                spacing: dp(12)
                AppText { text: "This example was started " + app.starts + " time(s)." }
                AppTextField {
                    id: nameField
                    width: parent.width
                    placeholderText: "Your name"
                }
                AppButton {
                    text: "Save name"
                    onClicked: {
                        app.settings.setValue("name", nameField.text)
                        saved.text = "Saved: " + app.settings.getValue("name")
                    }
                }
                AppButton {
                    text: "Reset counter"
                    flat: true
                    onClicked: {
                        app.settings.setValue("starts", 0)
                        app.starts = 0
                    }
                }
                AppText { id: saved }
            }
        }
    }
}
