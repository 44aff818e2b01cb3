import QtQuick 2.12
import Zento 3.0

// A date picker on a page, in the Android look, for the pixel checks of its wheels.
App {
    id: app

    storeWindowGeometry: false

    onInitTheme: Theme.platform = "android"

    Column {
        width: parent.width

        DatePicker {
            objectName: "datePicker"
            datePickerMode: dateMode
            locale: Qt.locale("en_US")
            selectedDate: new Date(2024, 1, 29)
        }
    }
}
