import QtQuick 2.12
import QtQuick.Controls 2.12
import Zento 3.0

// Qt's ComboBox: the first picks a fruit from a fixed list; the second is editable and adds
// what is typed in as a new entry.
App {
    id: app
    objectName: "combobox-basic"

    ListModel {
        id: cities
        ListElement { name: "Berlin" }
        ListElement { name: "Lisbon" }
        ListElement { name: "Oslo" }
    }

    NavigationStack {
        Page {
            title: "ComboBox"

            Column {
                anchors.centerIn: parent
                spacing: dp(16)

                ComboBox {
                    id: fruit
                    width: dp(220)
                    model: ["Apple", "Banana", "Cherry", "Date"]
                }
                ComboBox {
                    id: city
                    width: dp(220)
                    editable: true
                    model: cities
                    textRole: "name"
                    onAccepted: {
                        if (find(editText) === -1)
                            cities.append({ "name": editText })
                    }
                }
                AppText {
                    text: fruit.currentText + " in " + city.currentText + " (" + cities.count + " cities)"
                }
            }
        }
    }
}
