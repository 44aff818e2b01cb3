import QtQuick 2.12

// A group panel of the property editor: the controls of one group, one panel shown at a time.
Column {
    property string groupName
    // A panel that the game fills with items of its own.
    property bool external: false

    objectName: "group_" + groupName
    width: parent ? parent.width : 150
    spacing: 4
}
