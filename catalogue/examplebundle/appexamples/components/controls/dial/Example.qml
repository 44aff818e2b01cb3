import QtQuick 2.12
import QtQuick.Controls 2.12
import Zento 3.0

// Qt's Dial sets a volume; the bars beside it grow with the value.
App {
    id: app
    objectName: "dial-basic"

    NavigationStack {
        Page {
            title: "Dial"

            Row {
                anchors.centerIn: parent
                spacing: dp(24)

                Dial {
                    id: volume
                    width: dp(140); height: width
                    from: 0; to: 10; stepSize: 1
                    value: 6
                }
                Row {
                    anchors.bottom: volume.bottom
                    spacing: dp(4)
                    Repeater {
                        model: 10
                        Rectangle {
                            anchors.bottom: parent.bottom
                            width: dp(8); height: dp(10 + index * 8)
                            color: index < volume.value ? Theme.tintColor : Theme.dividerColor
                        }
                    }
                }
            }

            AppText {
                anchors { bottom: parent.bottom; horizontalCenter: parent.horizontalCenter; bottomMargin: dp(24) }
                text: "Volume " + Math.round(volume.value) + " of 10"
            }
        }
    }
}
