import QtQuick 2.12
import QtQuick.Controls 2.12 as QC2
import Zento 3.0

// AppRadio buttons in one group: picking one size clears the others.
App {
    id: app
    objectName: "appradio-basic"

    QC2.ButtonGroup { id: sizes }

    NavigationStack {
        Page {
            title: "AppRadio"

            Column {
                anchors.centerIn: parent
                spacing: dp(12)

                Repeater {
                    model: ["Small", "Medium", "Large"]
                    AppRadio {
                        text: modelData
                        value: modelData
                        checked: index === 1
                        QC2.ButtonGroup.group: sizes
                    }
                }
                AppText {
                    text: "Size: " + (sizes.checkedButton ? sizes.checkedButton.value : "none")
                }
            }
        }
    }
}
