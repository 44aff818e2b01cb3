import QtQuick 2.12
import Zento 3.0

// A page with a list above a date picker, in the Android look, for the pixel checks.
App {
    id: app

    storeWindowGeometry: false

    onInitTheme: Theme.platform = "android"

    // Exactly as high as the list's three rows.
    Item {
        id: listArea
        objectName: "listArea"
        width: parent.width
        height: list.contentHeight

        AppListView {
            id: list
            model: [{ text: "Apples", detailText: "Red" }, { text: "Pears", detailText: "Green" },
                    { text: "Plums", detailText: "Blue" }]
            delegate: SimpleRow {}
        }
    }

    DatePicker {
        objectName: "datePicker"
        y: listArea.height + dp(40)
        datePickerMode: dateMode
        locale: Qt.locale("en_US")
        selectedDate: new Date(2024, 1, 29)
    }
}
