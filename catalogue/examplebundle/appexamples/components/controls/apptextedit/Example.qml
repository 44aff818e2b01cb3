import QtQuick 2.12
import Zento 3.0

// An AppTextEdit for a multi-line note, with a placeholder and a live character count.
App {
    id: app
    objectName: "apptextedit-basic"

    NavigationStack {
        Page {
            title: "AppTextEdit"

            AppPaper {
                id: paper
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: dp(16) }
                height: dp(180)
                radius: dp(6)
                elevated: true

                AppTextEdit {
                    id: note
                    anchors { fill: parent; margins: dp(12) }
                    wrapMode: TextEdit.Wrap
                    placeholderText: "Write a note..."
                }
            }

            AppText {
                anchors { top: paper.bottom; right: paper.right; topMargin: dp(8) }
                color: note.length > 140 ? "#e53935" : Theme.secondaryTextColor
                text: note.length + " / 140 characters"
            }
        }
    }
}
