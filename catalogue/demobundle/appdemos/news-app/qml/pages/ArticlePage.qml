import QtQuick 2.12
import Zento 3.0

// One article: picture, headline, byline and text in the reader's font size.
FlickablePage {
    id: page
    property var article
    title: article.category
    backgroundColor: app.pageColor
    flickable.contentHeight: content.height + dp(32)

    Column {
        id: content
        width: parent.width
        spacing: dp(12)

        Image {
            width: parent.width
            height: width * 9 / 16
            fillMode: Image.PreserveAspectCrop
            source: Qt.resolvedUrl("../../assets/" + page.article.image)
        }
        AppText {
            objectName: "articleTitle"
            x: dp(16)
            width: parent.width - dp(32)
            text: page.article.title
            color: app.textColor
            font.pixelSize: sp(22) * app.fontScale
            font.bold: true
            wrapMode: Text.WordWrap
        }
        AppText {
            x: dp(16)
            text: page.article.author + " · " + page.article.date
            color: app.mutedColor
            font.pixelSize: sp(13) * app.fontScale
        }
        AppText {
            x: dp(16)
            width: parent.width - dp(32)
            text: page.article.text
            color: app.textColor
            font.pixelSize: sp(16) * app.fontScale
            wrapMode: Text.WordWrap
            lineHeight: 1.2
        }
    }
}
