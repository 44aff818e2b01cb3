import QtQuick 2.12

// Content that an overlay loads from its file.
Rectangle {
    property string label
    objectName: "loadedContent"
    width: 80
    height: 40
    color: "steelblue"
}
