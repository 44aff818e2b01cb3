import QtQuick 2.12
import Zento 3.0

// A WorkerScript that fills a ListModel off the main thread: the worker sorts a large list of
// words, appends them to the model in chunks and syncs after each, and reports its progress.
App {
    id: app
    objectName: "workerscript-advanced"

    property real progress: 0

    ListModel { id: wordModel }

    WorkerScript {
        id: worker
        source: "sortwords.js"
        onMessage: app.progress = messageObject.progress
    }

    NavigationStack {
        Page {
            title: "WorkerScript Advanced"

            Column {
                id: header
                width: parent.width
                padding: dp(12)
                spacing: dp(8)

                AppButton {
                    objectName: "fillButton"
                    text: "Make and sort 5000 words"
                    onClicked: {
                        app.progress = 0
                        worker.sendMessage({ "model": wordModel, "count": 5000 })
                    }
                }
                AppSlider {
                    width: parent.width - dp(24)
                    enabled: false
                    value: app.progress
                }
                AppText { text: wordModel.count + " words in the list" }
            }

            ListView {
                anchors { top: header.bottom; bottom: parent.bottom; left: parent.left; right: parent.right }
                clip: true
                model: wordModel
                delegate: AppText {
                    x: dp(16)
                    text: (index + 1) + ". " + model.word
                }
            }
        }
    }
}
