import QtQuick 2.12
import OrvixApps 1.0

// A full-width button of the social pages in the view's tint.
AppButton {
    id: button

    property var socialViewItem: null

    flat: false
    textFormat: Text.PlainText
    backgroundColor: socialViewItem ? socialViewItem.tintColor : Theme.tintColor
    textColor: "white"
    anchors.left: parent ? parent.left : undefined
    anchors.right: parent ? parent.right : undefined
}
