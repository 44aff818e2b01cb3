import QtQuick 2.12
import Zento 3.0

// A new entry: project, description, date and duration.
FlickablePage {
    id: page
    title: "New Entry"
    flickable.contentHeight: form.height + dp(32)

    property string projectId: app.projects.length > 0 ? app.projects[0].id : ""
    readonly property int minutes: parseInt(duration.text, 10)
    readonly property bool valid: projectId !== "" && description.text.trim() !== ""
                                  && minutes > 0 && minutes <= 24 * 60

    Column {
        id: form
        x: dp(16)
        y: dp(16)
        width: parent.width - dp(32)
        spacing: dp(12)

        AppText { text: "Project"; font.bold: true }
        Flow {
            width: parent.width
            spacing: dp(8)
            Repeater {
                model: app.projects
                delegate: Rectangle {
                    width: projectRow.width + dp(16)
                    height: dp(40)
                    radius: dp(6)
                    color: page.projectId === modelData.id ? Theme.tintColor : Theme.secondaryBackgroundColor
                    Row {
                        id: projectRow
                        anchors.centerIn: parent
                        spacing: dp(6)
                        AppImage {
                            width: dp(24)
                            height: width
                            source: Qt.resolvedUrl("../../assets/" + modelData.icon)
                        }
                        AppText {
                            anchors.verticalCenter: parent.verticalCenter
                            text: modelData.name
                            color: page.projectId === modelData.id ? "white" : Theme.textColor
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: page.projectId = modelData.id
                    }
                }
            }
        }

        AppTextField {
            id: description
            objectName: "descriptionField"
            width: parent.width
            placeholderText: "What did you work on?"
        }
        AppTextField {
            id: duration
            objectName: "minutesField"
            width: parent.width
            placeholderText: "Minutes"
            inputMethodHints: Qt.ImhDigitsOnly
            validator: IntValidator { bottom: 1; top: 1440 }
        }

        AppText { text: "Date"; font.bold: true }
        DatePicker {
            id: datePicker
            width: parent.width
            datePickerMode: dateMode
        }

        AppButton {
            objectName: "saveEntryButton"
            width: parent.width
            text: "Save"
            enabled: page.valid
            onClicked: {
                app.addEntry(page.projectId, description.text.trim(), datePicker.selectedDate, page.minutes)
                page.navigationStack.pop()
            }
        }
    }
}
