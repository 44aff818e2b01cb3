import QtQuick 2.12
import Zento 3.0

// SimpleSection draws the section headers of a list grouped by a role; tapping a header shows
// how many rows the section has.
App {
    ListModel {
        id: team
        ListElement { name: "Mia"; department: "Design" }
        ListElement { name: "Noah"; department: "Design" }
        ListElement { name: "Lea"; department: "Development" }
        ListElement { name: "Paul"; department: "Development" }
        ListElement { name: "Sara"; department: "Development" }
        ListElement { name: "Tim"; department: "Sales" }
    }

    function countIn(section) {
        var n = 0
        for (var i = 0; i < team.count; i++)
            if (team.get(i).department === section)
                n++
        return n
    }

    NavigationStack {
        Page {
            title: "SimpleSection"

            AppListView {
                anchors.fill: parent
                anchors.bottomMargin: info.height
                model: team
                section.property: "department"
                section.delegate: SimpleSection { onSelected: info.text = section + ": " + countIn(section) + " people" }
                delegate: SimpleRow { text: name }
            }
            AppText { id: info; anchors.bottom: parent.bottom; padding: dp(12); text: "Tap a section header" }
        }
    }
}
