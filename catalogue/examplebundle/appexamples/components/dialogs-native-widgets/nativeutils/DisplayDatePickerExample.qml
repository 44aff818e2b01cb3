import QtQuick 2.12
import Zento 3.0

// NativeUtils.displayDatePicker: the platform's date dialog limited to the next 90 days; the
// chosen date is shown on the page.
App {
    id: app
    objectName: "nativeutils-displaydatepicker"

    property string chosen: "no date yet"

    Connections {
        target: nativeUtils
        function onDatePickerFinished(accepted, date) {
            if (accepted)
                app.chosen = date.toLocaleDateString()
        }
    }

    NavigationStack {
        Page {
            title: "Date Picker"
            Column {
                anchors.centerIn: parent
                spacing: dp(12)
                AppButton {
                    text: "Choose a delivery date"
                    onClicked: {
                        var today = new Date()
                        var last = new Date(today.getTime() + 90 * 24 * 3600 * 1000)
                        nativeUtils.displayDatePicker(today, today, last)
                    }
                }
                AppText { text: "Delivery on: " + app.chosen }
            }
        }
    }
}
