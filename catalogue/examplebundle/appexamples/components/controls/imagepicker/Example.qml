import QtQuick 2.12
import Zento 3.0

// An ImagePicker shows the device's photos in a grid; tapping photos selects them, in order.
App {
    id: app
    objectName: "imagepicker-basic"

    NavigationStack {
        Page {
            title: picker.selectedCount + " photos selected"

            ImagePicker {
                id: picker
                anchors { fill: parent; bottomMargin: clearButton.height + dp(16) }
                maximumNumberOfSelection: 5
            }

            AppText {
                anchors.centerIn: parent
                visible: picker.count === 0
                text: "No photos on this device"
            }

            AppButton {
                id: clearButton
                anchors { bottom: parent.bottom; horizontalCenter: parent.horizontalCenter; bottomMargin: dp(8) }
                text: "Clear the selection"
                enabled: picker.selectedCount > 0
                onClicked: picker.clearSelection()
            }
        }
    }
}
