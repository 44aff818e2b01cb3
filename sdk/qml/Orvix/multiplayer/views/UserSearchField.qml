import QtQuick 2.12
import OrvixApps 1.0

// The search field of the user lists: a text field ("Search...") with a "Search" button; both
// the button and the return key emit `search(query)`.
Item {
    id: searchField

    property alias text: field.text
    signal search(string query)

    width: parent ? parent.width : 0
    height: 56

    AppTextField {
        id: field
        objectName: "searchField"
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.right: searchButton.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        placeholderText: qsTr("Search...")
        onAccepted: searchField.search(text.trim())
    }

    AppButton {
        id: searchButton
        objectName: "searchButton"
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        text: qsTr("Search")
        onClicked: searchField.search(field.text.trim())
    }
}
