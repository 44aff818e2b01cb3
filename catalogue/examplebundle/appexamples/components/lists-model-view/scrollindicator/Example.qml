import QtQuick 2.12
import Zento 3.0

// A ScrollIndicator on a plain Flickable shows where the view is while it scrolls; the button
// scrolls to the end.
App {
    NavigationStack {
        Page {
            title: "ScrollIndicator"
            rightBarItem: TextButtonBarItem { text: "To end"; onClicked: flick.contentY = flick.contentHeight - flick.height }

            Flickable {
                id: flick
                anchors.fill: parent
                contentHeight: column.height

                Column {
                    id: column
                    width: parent.width
                    Repeater {
                        model: 60
                        Rectangle {
                            width: column.width
                            height: dp(48)
                            color: index % 2 ? "#ffffff" : "#f5f5f5"
                            AppText { x: dp(16); anchors.verticalCenter: parent.verticalCenter; text: "Line " + (index + 1) }
                        }
                    }
                }

                ScrollIndicator { flickable: flick }
            }
        }
    }
}
