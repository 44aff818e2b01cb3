import QtQuick 2.12
import Zento 3.0

// A custom navigation bar: a text field in place of the title, and bar items on both sides.
App {
    id: app
    objectName: "customtitle-basic"

    property string query: ""
    property bool starred: false

    NavigationStack {
        Page {
            title: "Search"
            titleItem: AppTextField {
                width: dp(200)
                placeholderText: "Type to search"
                onTextChanged: app.query = text
            }
            leftBarItem: IconButtonBarItem {
                icon: IconType.bars
            }
            rightBarItem: IconButtonBarItem {
                icon: app.starred ? IconType.star : IconType.staro
                onClicked: app.starred = !app.starred
            }

            AppText {
                anchors.centerIn: parent
                text: app.query === "" ? "Nothing searched yet" : "Searching for \"" + app.query + "\""
            }
        }
    }
}
