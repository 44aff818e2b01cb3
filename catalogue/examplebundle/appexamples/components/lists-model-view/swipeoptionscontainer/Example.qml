import QtQuick 2.12
import Zento 3.0

// A SwipeOptionsContainer around a row: swiping right shows a "Done" option, swiping left a
// "Later" one; the chosen option changes the row's text.
App {
    NavigationStack {
        Page {
            title: "SwipeOptionsContainer"

            Column {
                width: parent.width
                Repeater {
                    model: ["Pay rent", "Water plants", "Book flights"]
                    SwipeOptionsContainer {
                        id: container
                        width: parent.width
                        property string note: "Swipe me"
                        leftOption: SwipeButton {
                            text: "Done"
                            icon: IconType.check
                            height: row.height
                            onClicked: container.note = "Done"
                        }
                        rightOption: SwipeButton {
                            text: "Later"
                            icon: IconType.clocko
                            backgroundColor: "#ff9800"
                            height: row.height
                            onClicked: container.note = "Moved to later"
                        }
                        SimpleRow { id: row; text: modelData; detailText: container.note }
                    }
                }
            }
        }
    }
}
