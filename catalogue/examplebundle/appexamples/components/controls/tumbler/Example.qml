import QtQuick 2.12
import QtQuick.Controls 2.12
import Zento 3.0

// Two Tumblers pick the hours and minutes of an alarm.
App {
    id: app
    objectName: "tumbler-basic"

    function pad(number) {
        return number < 10 ? "0" + number : "" + number
    }

    NavigationStack {
        Page {
            title: "Tumbler"

            Row {
                id: wheels
                anchors.centerIn: parent
                spacing: dp(8)

                Tumbler {
                    id: hours
                    model: 24
                    currentIndex: 7
                    delegate: AppText {
                        text: app.pad(modelData)
                        font.pixelSize: sp(24)
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        opacity: 1.0 - Math.abs(Tumbler.displacement) / (Tumbler.tumbler.visibleItemCount / 2)
                    }
                }
                AppText { anchors.verticalCenter: parent.verticalCenter; text: ":"; font.pixelSize: sp(24) }
                Tumbler {
                    id: minutes
                    model: 60
                    currentIndex: 30
                    delegate: AppText {
                        text: app.pad(modelData)
                        font.pixelSize: sp(24)
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        opacity: 1.0 - Math.abs(Tumbler.displacement) / (Tumbler.tumbler.visibleItemCount / 2)
                    }
                }
            }

            AppText {
                anchors { top: wheels.bottom; horizontalCenter: parent.horizontalCenter; topMargin: dp(24) }
                text: "Alarm at " + app.pad(hours.currentIndex) + ":" + app.pad(minutes.currentIndex)
            }
        }
    }
}
