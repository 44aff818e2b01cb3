import QtQuick 2.12
import Zento 3.0

Page {
    Column {
        anchors.fill: parent
        anchors.margins: dp(16)
        spacing: dp(16)

        DatePicker {
            id: picker
            width: parent.width
            datePickerMode: dateMode
        }
        AppText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Chosen: " + picker.selectedDate.toLocaleDateString(Qt.locale(), Locale.LongFormat)
        }
    }
}
