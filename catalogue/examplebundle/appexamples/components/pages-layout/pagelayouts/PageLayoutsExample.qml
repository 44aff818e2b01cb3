import QtQuick 2.12
import QtQuick.Layouts 1.12
import Zento 3.0

// A form laid out with Qt Quick Layouts: the fields stretch with the page, the labels keep
// their width, and the buttons share the last row.
App {
    id: app
    objectName: "pagelayouts-basic"

    property string saved: ""

    NavigationStack {
        Page {
            title: "Page Layouts"

            ColumnLayout {
                anchors { fill: parent; margins: dp(16) }
                spacing: dp(12)

                GridLayout {
                    Layout.fillWidth: true
                    columns: 2
                    columnSpacing: dp(12)

                    AppText { text: "Name" }
                    AppTextField { id: nameField; Layout.fillWidth: true; placeholderText: "Your name" }
                    AppText { text: "City" }
                    AppTextField { id: cityField; Layout.fillWidth: true; placeholderText: "Your city" }
                }

                Rectangle {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    radius: dp(6)
                    color: Theme.secondaryBackgroundColor
                    AppText {
                        anchors.centerIn: parent
                        text: app.saved === "" ? "This area takes the rest of the height" : app.saved
                    }
                }

                RowLayout {
                    Layout.fillWidth: true
                    AppButton {
                        Layout.fillWidth: true
                        text: "Save"
                        onClicked: app.saved = nameField.text + " from " + cityField.text
                    }
                    AppButton {
                        Layout.fillWidth: true
                        flat: true
                        text: "Clear"
                        onClicked: { nameField.text = ""; cityField.text = ""; app.saved = "" }
                    }
                }
            }
        }
    }
}
