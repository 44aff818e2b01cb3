import QtQuick 2.12
import Zento 3.0

// An AppCardSwipeArea makes any item swipeable: swipe the card to the right to like it, to
// the left to skip it. A new card takes its place after each swipe.
App {
    id: app
    objectName: "appcardswipearea-basic"

    readonly property var fruits: ["Apple", "Banana", "Cherry", "Date", "Elderberry", "Fig"]
    property int current: 0
    property int liked: 0
    property int skipped: 0

    NavigationStack {
        Page {
            title: "AppCardSwipeArea"

            AppText {
                anchors { top: parent.top; horizontalCenter: parent.horizontalCenter; topMargin: dp(12) }
                text: "Liked " + app.liked + ", skipped " + app.skipped
            }

            AppPaper {
                id: card
                x: (parent.width - width) / 2
                y: dp(60)
                width: dp(240); height: dp(300)
                radius: dp(10)
                elevated: true

                AppText {
                    anchors.centerIn: parent
                    font.pixelSize: sp(28)
                    text: app.fruits[app.current % app.fruits.length]
                }

                AppCardSwipeArea {
                    id: swipeArea
                    anchors.fill: parent
                    onSwipedOut: direction === "right" ? app.liked++ : app.skipped++
                    onSwipeOutCompleted: {
                        app.current++
                        card.x = (card.parent.width - card.width) / 2
                        card.y = dp(60)
                        card.rotation = 0
                    }
                }
            }
        }
    }
}
