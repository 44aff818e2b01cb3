import QtQuick 2.12
import Zento 3.0

// An AppTextEdit inside a flickable with cursorInView: while typing at the end of a long text
// the flickable scrolls so that the cursor stays visible.
App {
    id: app
    objectName: "apptexteditvisiblecursor-basic"

    NavigationStack {
        Page {
            title: "Visible Cursor"

            AppFlickable {
                id: flick
                anchors.fill: parent
                contentHeight: edit.height + dp(32)

                AppTextEdit {
                    id: edit
                    x: dp(16); y: dp(16)
                    width: flick.width - dp(32)
                    wrapMode: TextEdit.Wrap
                    flickable: flick
                    cursorInView: true
                    cursorInViewBottomPadding: dp(24)
                    text: {
                        var lines = []
                        for (var i = 1; i <= 30; i++)
                            lines.push("Line " + i + " of a long text.")
                        return lines.join("\n") + "\nType here: "
                    }
                    Component.onCompleted: cursorPosition = length
                }
            }
        }
    }
}
