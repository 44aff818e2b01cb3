import QtQuick 2.12
import Zento 3.0

// A DatePicker in date mode: turning its wheels changes selectedDate, and the page shows the
// chosen date and how many days away it is.
App {
    id: app
    objectName: "datepicker-simple"

    // Days from today to the chosen date (negative in the past).
    readonly property int daysAway: {
        var today = new Date()
        today.setHours(0, 0, 0, 0)
        var chosen = new Date(picker.selectedDate)
        chosen.setHours(0, 0, 0, 0)
        return Math.round((chosen - today) / 86400000)
    }

    NavigationStack {
        Page {
            title: "DatePicker"

            Column {
                anchors.centerIn: parent
                width: parent.width - dp(32)
                spacing: dp(16)

                AppText {
                    objectName: "chosenDate"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    font.bold: true
                    text: picker.selectedDate.toLocaleDateString(Qt.locale(), Locale.LongFormat)
                }
                AppText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    color: Theme.secondaryTextColor
                    text: app.daysAway === 0 ? "That is today."
                          : app.daysAway > 0 ? "In " + app.daysAway + " days."
                                             : Math.abs(app.daysAway) + " days ago."
                }
                DatePicker {
                    id: picker
                    anchors.horizontalCenter: parent.horizontalCenter
                    datePickerMode: dateMode
                    visibleItemCount: 5
                }
            }
        }
    }
}
