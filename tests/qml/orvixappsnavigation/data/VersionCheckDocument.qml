import QtQuick 2.12

// A packaged version-check document.
Rectangle {
    objectName: "versionCheckDocument"
    color: "transparent"
}
