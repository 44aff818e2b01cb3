import QtQuick 2.12
import Zento 3.0

// A page with a list above a date picker and a bottom sheet, in the Android look, for the
// pixel checks.
App {
    id: app

    storeWindowGeometry: false

    onInitTheme: Theme.platform = "android"

    NavigationStack {
        Page {
            title: "Pickers"

            // Exactly as high as the list's three rows.
            Item {
                id: listArea
                objectName: "listArea"
                width: parent.width
                height: list.contentHeight

                AppListView {
                    id: list
                    model: [{ text: "Apples", detailText: "Red" },
                            { text: "Pears", detailText: "Green" },
                            { text: "Plums", detailText: "Blue" }]
                    delegate: SimpleRow {}
                }
            }

            DatePicker {
                objectName: "datePicker"
                y: listArea.height + dp(20)
                datePickerMode: dateMode
                locale: Qt.locale("en_US")
                selectedDate: new Date(2024, 1, 29)
            }

            // Opened by the test once the window is shown.
            AppModal {
                objectName: "modal"
                fullscreen: false
                modalHeight: dp(100)
                // No shade over the page, so that its own colours can be checked.
                overlayOpacity: 0

                Rectangle {
                    objectName: "modalContent"
                    anchors.fill: parent
                    color: "#4caf50"

                    AppText {
                        anchors.centerIn: parent
                        text: "A bottom sheet"
                        color: "white"
                    }
                }
            }
        }
    }
}
