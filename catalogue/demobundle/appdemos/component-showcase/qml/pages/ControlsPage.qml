import QtQuick 2.12
import Zento 3.0

FlickablePage {
    flickable.contentHeight: column.height + dp(32)

    Column {
        id: column
        width: parent.width
        spacing: dp(8)

        SimpleSection { title: "Text" }
        AppTextField {
            x: dp(16)
            width: parent.width - dp(32)
            placeholderText: "A text field"
        }
        TextFieldRow {
            width: parent.width
            label: "Row"
            placeHolder: "A text field in a row"
        }

        SimpleSection { title: "Choices" }
        AppCheckBox {
            id: checkBox
            x: dp(16)
            text: checked ? "Checked" : "Not checked"
        }
        Row {
            x: dp(16)
            spacing: dp(12)
            AppSwitch {
                id: demoSwitch
                objectName: "demoSwitch"
            }
            AppText {
                objectName: "switchState"
                anchors.verticalCenter: parent.verticalCenter
                text: demoSwitch.checked ? "Switch is on" : "Switch is off"
            }
        }

        SimpleSection { title: "Sliders" }
        AppSlider {
            id: slider
            x: dp(16)
            width: parent.width - dp(32)
            from: 0
            to: 100
            value: 40
        }
        AppText {
            x: dp(16)
            text: "Value: " + Math.round(slider.value)
        }
        AppRangeSlider {
            id: range
            x: dp(16)
            width: parent.width - dp(32)
            from: 0
            to: 100
            first.value: 20
            second.value: 70
        }
        AppText {
            x: dp(16)
            text: "Range: " + Math.round(range.first.value) + " – " + Math.round(range.second.value)
        }
    }
}
