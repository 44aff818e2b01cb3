import QtQuick 2.12
import Zento 3.0

// AppText in the theme's font and colours: sizes, a secondary colour, bold, a wrapped
// paragraph and an elided line.
App {
    id: app
    objectName: "apptext-basic"

    NavigationStack {
        Page {
            title: "AppText"

            AppFlickable {
                anchors.fill: parent
                contentHeight: texts.height

                Column {
                    id: texts
                    width: parent.width
                    padding: dp(16)
                    spacing: dp(10)

                    AppText { text: "Headline"; font.pixelSize: sp(28); font.bold: true }
                    AppText { text: "Normal text in the theme's size" }
                    AppText { text: "Secondary text"; color: Theme.secondaryTextColor }
                    AppText { text: "Tinted text"; color: Theme.tintColor }
                    AppText {
                        width: texts.width - 2 * texts.padding
                        wrapMode: Text.WordWrap
                        text: "A longer paragraph wraps onto as many lines as it needs when its "
                              + "width is set and wrapping is on."
                    }
                    AppText {
                        width: dp(200)
                        elide: Text.ElideRight
                        text: "A line that is too long for its width ends with dots"
                    }
                    AppText { text: "<b>Rich</b> <i>text</i> with <font color='#e53935'>colour</font>" }
                }
            }
        }
    }
}
