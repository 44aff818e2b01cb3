import QtQuick 2.12
import Zento 3.0

// A SectionSelect beside a list sorted by first letter: touching a letter jumps to its section.
App {
    id: app
    property var names: ["Anna", "Arthur", "Bella", "Boris", "Carla", "Chris", "Dora", "Emil",
        "Erik", "Fiona", "Greta", "Hugo", "Ida", "Jakob", "Karin", "Lena", "Max", "Nora", "Otto",
        "Paula", "Rosa", "Sami", "Tom", "Ulla", "Vera", "Willi", "Zora"]

    ListModel { id: contacts }

    Component.onCompleted: {
        for (var i = 0; i < names.length; i++)
            contacts.append({ name: names[i], letter: names[i].charAt(0) })
    }

    NavigationStack {
        Page {
            title: "SectionSelect"

            AppListView {
                id: list
                anchors.fill: parent
                model: contacts
                section.property: "letter"
                section.delegate: SimpleSection {}
                delegate: SimpleRow { text: name }
            }

            SectionSelect {
                id: select
                anchors.right: parent.right
                target: list
                sectionProperty: "letter"
                onSelected: chosen.text = "Jumped to " + character
            }

            AppText {
                id: chosen
                anchors.bottom: parent.bottom
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottomMargin: dp(8)
            }
        }
    }
}
