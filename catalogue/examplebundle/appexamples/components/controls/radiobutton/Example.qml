import QtQuick 2.12
import QtQuick.Controls 2.12
import Zento 3.0

// Qt's RadioButtons in a ButtonGroup pick one delivery option; the price follows the choice.
App {
    id: app
    objectName: "radiobutton-basic"

    ButtonGroup { id: delivery }

    NavigationStack {
        Page {
            title: "RadioButton"

            Column {
                anchors.centerIn: parent
                spacing: dp(8)

                Repeater {
                    model: [["Standard", 0], ["Express", 5], ["Next day", 12]]
                    RadioButton {
                        text: modelData[0] + (modelData[1] ? " (+" + modelData[1] + " €)" : " (free)")
                        property int price: modelData[1]
                        checked: index === 0
                        ButtonGroup.group: delivery
                    }
                }
                AppText {
                    text: "Delivery costs " + (delivery.checkedButton ? delivery.checkedButton.price : 0) + " €"
                }
            }
        }
    }
}
