import QtQuick 2.12
import Zento 3.0

// Counting primes below a limit in a WorkerScript: the work runs on a thread of its own, so
// the spinning indicator keeps turning while it counts, and the result comes back as a message.
App {
    id: app
    objectName: "workerscript-basic"

    property string result: "Press the button to count."
    property bool busy: false

    WorkerScript {
        id: worker
        source: "primes.js"
        onMessage: {
            app.busy = false
            app.result = messageObject.count + " primes below " + messageObject.limit
        }
    }

    NavigationStack {
        Page {
            title: "WorkerScript"

            Column {
                anchors.centerIn: parent
                spacing: dp(16)

                AppActivityIndicator {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: dp(40); height: dp(40)
                    animating: true
                    color: app.busy ? Theme.tintColor : Theme.disabledColor
                }
                AppButton {
                    objectName: "countButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Count primes below 200000"
                    enabled: !app.busy
                    onClicked: {
                        app.busy = true
                        app.result = "Counting..."
                        worker.sendMessage({ "limit": 200000 })
                    }
                }
                AppText {
                    objectName: "resultText"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: app.result
                }
            }
        }
    }
}
