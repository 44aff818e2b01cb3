import QtQuick 2.12
import Zento 3.0

// A ListPage filled from a JSON file shipped with the app: the file is read with the SDK's file
// utilities, parsed, and its entries shown in sections by their "group" field.
App {
    id: app
    objectName: "listpageparsejson-basic"

    property var contacts: []

    Component.onCompleted: {
        var text = fileUtils.readFile(Qt.resolvedUrl("contacts.json"))
        try {
            app.contacts = JSON.parse(text).contacts
        } catch (error) {
            console.log("The contacts file could not be read:", error)
        }
    }

    NavigationStack {
        ListPage {
            title: "Contacts (" + app.contacts.length + ")"
            model: app.contacts
            section.property: "group"
        }
    }
}
