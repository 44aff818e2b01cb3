import QtQuick 2.12
import Zento 3.0

// TextButtonBarItems "Edit" and "Done" in the navigation bar switch the page between viewing
// and editing a note.
App {
    id: app
    objectName: "textbuttonbaritem-basic"

    property bool editing: false
    property string note: "Buy milk"

    NavigationStack {
        Page {
            title: app.editing ? "Editing" : "Note"
            rightBarItem: TextButtonBarItem {
                objectName: "editBarButton"
                text: app.editing ? "Done" : "Edit"
                onClicked: {
                    if (app.editing)
                        app.note = noteField.text
                    app.editing = !app.editing
                }
            }

            AppTextField {
                id: noteField
                anchors.centerIn: parent
                width: dp(240)
                visible: app.editing
                text: app.note
            }
            AppText {
                anchors.centerIn: parent
                visible: !app.editing
                text: app.note
            }
        }
    }
}
