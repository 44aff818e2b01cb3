import QtQuick 2.12

// An item a game puts into a group panel of its own.
Rectangle {
    objectName: "externalItem"
    width: 100
    height: 20
    color: "green"
}
