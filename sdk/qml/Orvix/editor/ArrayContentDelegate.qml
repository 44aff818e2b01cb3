import QtQuick 2.12

// The element panels of a list editor. A new list keeps the panels there are, adds the missing
// ones and removes the surplus ones from the end.
Column {
    id: arrayContent

    property var arrayDelegate

    spacing: 2

    Repeater {
        model: arrayContent.arrayDelegate ? arrayContent.arrayDelegate.elements.length : 0
        ArrayElementDelegate {
            width: arrayContent.width
            arrayDelegate: arrayContent.arrayDelegate
            elementIndex: index
        }
    }
}
