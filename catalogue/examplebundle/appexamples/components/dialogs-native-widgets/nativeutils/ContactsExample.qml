import QtQuick 2.12
import Zento 3.0

// The device's address book through NativeUtils.contacts, listed with name and number and
// filtered by the search field.
App {
    id: app
    objectName: "nativeutils-contacts-basic"

    NavigationStack {
        Page {
            title: "Contacts (" + list.count + ")"
            SearchBar { id: search; width: parent.width }
            AppListView {
                id: list
                // A list fills its page by default; this one keeps below the search bar.
                anchors.fill: undefined
                anchors.top: search.bottom
                anchors.bottom: parent.bottom
                width: parent.width
                model: nativeUtils.contacts.filter(function(contact) {
                    return contact.name.toLowerCase().indexOf(search.text.toLowerCase()) >= 0
                })
                delegate: AppListItem { text: modelData.name; detailText: modelData.phoneNumber }
            }
            AppText {
                anchors.centerIn: parent
                visible: list.count === 0
                text: "No contacts available"
            }
        }
    }
}
