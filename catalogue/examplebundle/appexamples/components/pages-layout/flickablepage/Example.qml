import QtQuick 2.12
import Zento 3.0

// A FlickablePage: its content scrolls when it is longer than the page, and the scroll
// indicator shows where the reader is. The title shows how far the article has been read.
App {
    id: app
    objectName: "flickablepage-basic"

    NavigationStack {
        FlickablePage {
            id: page
            title: "Read " + Math.round(100 * Math.max(0, flickable.contentY)
                                        / Math.max(1, flickable.contentHeight - flickable.height)) + "%"

            // The content's height tells the page how far it scrolls.
            flickable.contentHeight: article.height

            Column {
                id: article
                width: parent.width
                padding: dp(Theme.contentPadding)
                spacing: dp(12)

                AppText {
                    font.pixelSize: sp(24)
                    font.bold: true
                    text: "A long article"
                }
                Repeater {
                    model: 12
                    AppText {
                        width: article.width - 2 * article.padding
                        wrapMode: Text.WordWrap
                        text: "Paragraph " + (index + 1) + ". A page whose content is taller than "
                              + "the screen scrolls with a flick of the finger or the mouse wheel, "
                              + "and the indicator on the right shows how much is left to read."
                    }
                }
            }
        }
    }
}
