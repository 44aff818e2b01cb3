import QtQuick 2.12
import Zento 3.0

// A card that can be swiped out to either side; a new card takes its place.
App {
    id: app
    objectName: "appcard-swipeable-basic"

    property int swipedCards: 0

    NavigationStack {
        Page {
            title: "Swipeable AppCard"

            AppCard {
                id: card
                width: parent.width - dp(40)
                x: dp(20)
                y: dp(40)
                swipeEnabled: true
                content: AppText {
                    width: card.width
                    padding: dp(16)
                    wrapMode: Text.WordWrap
                    text: "Card " + (app.swipedCards + 1) + ": swipe it to the left or right."
                }
                cardSwipeArea.onSwipeOutCompleted: {
                    app.swipedCards++
                    card.x = dp(20)
                    card.y = dp(40)
                    card.rotation = 0
                }
            }
        }
    }
}
